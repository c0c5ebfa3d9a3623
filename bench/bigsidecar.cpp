/*
 * Adds a sidecar row for each record that scanning the existing data files yields, keyed by file
 * and record number. Both scans put their rows between a single begin and commit, and their
 * callbacks return false to go on to the next record.
 */
#include "bigsidecar.h"

#include "store/datafolder.h"
#include "store/sidecar.h"

namespace dayvex {

void generateBigSidecar(const std::string &folder)
{
    const DataFolder data(folder);
    Sidecar sidecar(data, Sidecar::Access::ReadWrite);
    sidecar.begin();
    const ApptFile appts = data.appts();
    appts.scan([&](int n, TApptRecord &r) {
        ItemExtras x;
        x.uid = "bench-appt-" + std::to_string(n) + "@dayvex";
        x.title = "Συνάντηση αριθμός " + std::to_string(n) + " με τον κύριο Παπαδόπουλο στην Αθήνα";
        x.end = r.ApptDate + (n % 10 == 0 ? 3.0 : 1.5 / 24);
        x.tzid = "America/New_York";
        // Start and end move back by the same seven hours, which keeps the length: noon to 13:30
        // becomes 05:00 to 06:30. x.end must be set before zoneEnd reads it.
        x.zoneStart = r.ApptDate - 7.0 / 24;
        x.zoneEnd = *x.end - 7.0 / 24;
        sidecar.put({ItemFile::Appointments, n, projectionOf(r), x});
        return false;
    });
    const ToDoFile toDos = data.toDos();
    toDos.scan([&](int n, TToDoRecord &r) {
        ItemExtras x;
        x.uid = "bench-todo-" + std::to_string(n) + "@dayvex";
        x.title = "Εργασία αριθμός " + std::to_string(n) + " για την επόμενη εβδομάδα";
        x.due = r.ToDoDate + 7;
        sidecar.put({ItemFile::ToDos, n, projectionOf(r), x});
        return false;
    });
    sidecar.commit();
}

} // namespace dayvex
