#pragma once

#include "items/itemcommands.h"
#include "platform/regional.h"
#include "support/tempfolder.h"

namespace dayvex::test {

// A fresh data folder with both data files, the item commands on it with the calendar on
// selectedDate, and the regional settings of the United States for the dates the tests type.
struct ItemsFolder
{
    explicit ItemsFolder(DateTime selectedDate)
    {
        setRegional(RegionalSettings::us());
        items.createMissingFiles();
        items.SelectedDate = selectedDate;
    }

    TempFolder dir;
    ItemCommands items{dir.folder()};
};

} // namespace dayvex::test
