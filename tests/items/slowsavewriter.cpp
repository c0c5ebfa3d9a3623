// Saves one appointment into a data folder the way the window saves one, through the data
// file's rollback-journalled write, for the test that runs the read-only terminal commands
// while such a save is under way (its flushes slowed down from outside).
//   dayvex-test-save FOLDER TITLE
#include "items/itemcommands.h"
#include "platform/errors.h"

#include <iostream>

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::cerr << "usage: dayvex-test-save FOLDER TITLE\n";
        return 2;
    }
    try {
        const dayvex::ItemCommands items(argv[1]);
        items.createMissingFiles();
        dayvex::TApptRecord record;
        record.ApptDate = dayvex::encodeDate(2027, 1, 5);
        record.ApptTime = "01:00 pm";
        record.ApptTitle = argv[2];
        record.ApptStatus = "A";
        items.apptFile().append(record);
    } catch (const dayvex::RunTimeError &e) {
        std::cerr << "dayvex-test-save: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
