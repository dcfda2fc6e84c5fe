#include "ListManagerKeys.h"

const QStringList& ListManagerMessageKeys()
{
    static const QStringList keys = {
        "A245",                                // the general caption
        "B3",   "B31",                         // help failed to start
        "B14",                                 // no help file chosen
        "B12",  "B121",                        // database tool not found
        "B17",  "B171",                        // player not found
        "B4",   "B41",                         // a preview row lacks a valid start time
        "B23",  "B231", "B232", "B24", "B241", // append-mode checks against the stored list
        "B5",                                  // the preview list is empty
        "B6",   "B61",  "B62",                 // the back-up question
        "B7",                                  // writing cancelled
        "B8",                                  // the list was written
        "B16",                                 // no file selected for a test playback
        "B18",                                 // a time slot's end not after its start
        "B19",  "B20",                         // deleting one or all time slots
        "B9",   "B91",  "B92",                 // the query page's time-range search
        "B50",  "B501",                        // deleting a row of the query grid
        "B51",                                 // a start that the timed list has already
        "B52",                                 // a time slot that another one has already
    };
    return keys;
}
