#!/bin/sh
# Draws about.png, the program's picture in the About box: a calendar page with two rings, a
# red heading and the selected day in blue. The box shows it at 37 x 41 pixels; it is drawn at
# twice that size so it stays sharp on screens that scale. Run it from this folder.
convert -size 74x82 xc:none \
    -fill '#f4f4f4' -stroke '#303030' -strokewidth 2 -draw "roundrectangle 3,8 70,78 5,5" \
    -fill '#c62828' -stroke '#303030' -draw "roundrectangle 3,8 70,28 5,5" \
    -fill '#c62828' -stroke none -draw "rectangle 4,20 69,28" \
    -stroke '#303030' -strokewidth 3 -draw "line 20,3 20,14" -draw "line 53,3 53,14" \
    -stroke '#a0a0a0' -strokewidth 1 -draw "line 6,45 67,45" -draw "line 6,61 67,61" \
    -draw "line 25,30 25,76" -draw "line 48,30 48,76" \
    -fill '#1565c0' -stroke none -draw "rectangle 27,47 46,59" \
    about.png
