#pragma once

// iCalendar (RFC 5545) interchange of a data folder's items, in one include: the items' UIDs,
// the mapping between records and components, the export and the import.
#include "items/icalexport.h"
#include "items/icalimport.h"
#include "items/icalmapping.h"
#include "items/icalparse.h"
#include "items/itemuids.h"
