# Installation under the usual folders, and a Debian package of it (cpack -G DEB).
#
#   bin/dayvex                          the program (terminal commands; starts the windows)
#   libexec/dayvex/dayvex-gui           the window program, which dayvex starts for the windows
#                                       and --sync
#   libexec/dayvex/dayvex-remind        the reminder service
#   libexec/dayvex/dayvex-ical          --export, --import, and --list and --search where
#                                       repeating items must be expanded from their calendar texts
#   share/dayvex/                       the day-mark bitmaps
#   share/applications, share/metainfo, share/icons/hicolor, share/man/man1
#   etc/xdg/autostart, share/systemd/user   the reminder service's entry and unit, both off
#
# The program finds the window part and the bitmaps from its own location, so an installed
# copy and a build tree both work.
include(GNUInstallDirs)

install(TARGETS dayvex RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS dayvex-gui dayvex-remind dayvex-ical RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/dayvex)
install(FILES resources/alarm.bmp resources/bulb.bmp DESTINATION ${CMAKE_INSTALL_DATADIR}/dayvex)

install(FILES resources/desktop/dayvex.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(resources/desktop/org.dayvex.Dayvex.metainfo.xml
               ${CMAKE_BINARY_DIR}/org.dayvex.Dayvex.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/org.dayvex.Dayvex.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
configure_file(resources/desktop/dayvex.1 ${CMAKE_BINARY_DIR}/dayvex.1 @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/dayvex.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The reminder service's autostart entry (Hidden: off until the user's own entry, written by
# Preferences, takes its place) and its systemd user unit (not enabled). Both name the program
# where it is installed, which is known only when installing (--prefix, a package's prefix).
foreach(start dayvex-remind.desktop dayvex-remind.service)
    install(CODE "set(DAYVEX_BIN \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
        configure_file(\"${PROJECT_SOURCE_DIR}/resources/desktop/${start}.in\"
                       \"${CMAKE_BINARY_DIR}/${start}\" @ONLY)")
endforeach()
# The system's configuration lives in /etc for a program in /usr (the Debian package), else
# under the prefix.
install(CODE "if(CMAKE_INSTALL_PREFIX STREQUAL \"/usr\")
        set(dayvex_autostart \"/etc/xdg/autostart\")
    else()
        set(dayvex_autostart \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_SYSCONFDIR}/xdg/autostart\")
    endif()
    file(INSTALL \"${CMAKE_BINARY_DIR}/dayvex-remind.desktop\"
         DESTINATION \"\${dayvex_autostart}\")")
install(FILES ${CMAKE_BINARY_DIR}/dayvex-remind.service
        DESTINATION ${CMAKE_INSTALL_DATADIR}/systemd/user)

install(FILES resources/icons/app/dayvex.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 48 256)
    install(FILES resources/icons/app/dayvex-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME dayvex.png)
endforeach()

set(CPACK_PACKAGE_NAME dayvex)
set(CPACK_PACKAGE_VENDOR "Dayvex")
set(CPACK_PACKAGE_CONTACT "Dayvex developers <dayvex@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Personal desk calendar with to-do lists and a daily journal")
set(CPACK_PACKAGE_INSTALL_DIRECTORY dayvex)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
# The libraries the program links, found by dpkg-shlibdeps, plus the fonts its windows name.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's platform plugins (the X11 one above all) come in a package of their own.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, qt6-qpa-plugins")
set(CPACK_STRIP_FILES ON)
include(CPack)
