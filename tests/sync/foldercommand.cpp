// A small program that runs one writing command of the core on a data folder, as the window's
// handlers run it, so that a test can kill it at any system call: backup, restore, the start-up
// recovery, a change of the settings file, an editor's Save of an item with what its record
// cannot hold (an edit, or a new item), and a Save of one occurrence of the first appointment's
// series and the following ones (a split).
#include "items/folderaccess.h"
#include "items/itemcommands.h"
#include "items/splitreaders.h"
#include "platform/regional.h"
#include "settings/profilefile.h"
#include "store/folderlock.h"
#include "sync/folderbackup.h"

#include <exception>
#include <iostream>
#include <string>

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::cerr << "usage: folder-command backup|restore|recover|settings|edit|new|split PATH\n";
        return 2;
    }
    const std::string command = argv[1];
    const std::string path = argv[2];
    try {
        if (command == "settings") {
            dayvex::ProfileFile profile = dayvex::ProfileFile::load(path);
            profile.write("Main Form", "Left", "123");
            profile.write("Sync", "Calendar", "/alice/work/");
            profile.save(path);
            return 0;
        }
        dayvex::FolderLock lock;
        if (!dayvex::takeFolderForWriting(path, lock, std::cerr))
            return 1;
        if (command == "backup")
            dayvex::backupFolder(path);
        else if (command == "restore")
            dayvex::restoreFolder(path);
        else if (command == "edit" || command == "new") {
            dayvex::setRegional(dayvex::RegionalSettings::us());
            dayvex::ItemCommands items(path);
            if (command == "edit") {
                items.selectAppt(0);
                items.editAppt(0, false);
            } else {
                items.newAppt();
            }
            items.saveAppt({.dateText = "12/27/2026",
                            .timeText = "10:00 am",
                            .title = "Νέος τίτλος για τη συνάντηση",
                            .notes = "Σημειώσεις",
                            .utf8 = true,
                            .endTimeText = "11:30 am"});
        } else if (command == "split") {
            dayvex::test::splitSeriesAt(path, 0, "20270118T090000", dayvex::encodeDate(2027, 1, 18),
                                        "Planning", false);
        } else if (command != "recover")
            return 2;
        return 0;
    } catch (const std::exception &e) {
        std::cerr << "folder-command: " << e.what() << "\n";
        return 1;
    }
}
