#include "MessageKeys.h"

const QStringList& ListManagerMessageKeys()
{
    static const QStringList keys = {
        "A245",                                 // the general caption
        "B3", "B31",                            // help failed to start
        "B14",                                  // no help file chosen
        "B12", "B121",                          // database tool not found
        "B17", "B171",                          // player not found
        "B4", "B41",                            // a preview row lacks a valid start time
        "B23", "B231", "B232", "B24", "B241",   // append-mode checks against the stored list
        "B5",                                   // the preview list is empty
        "B6", "B61", "B62",                     // the back-up question
        "B7",                                   // writing cancelled
        "B8",                                   // the list was written
        "B16",                                  // no file selected for a test playback
        "B18",                                  // a time slot's end not after its start
        "B19", "B20",                           // deleting one or all time slots
        "B9", "B91", "B92",                     // the query page's time-range search
    };
    return keys;
}

const QStringList& PlayerMessageKeys()
{
    static const QStringList keys = {
        "A245",                                 // the general caption
        "A240",                                 // caption: list manager not found
        "A241", "A13",                          // save while playback runs
        "A242", "A14", "A141", "A15", "A151",   // save with a folder or the server login missing
        "A243", "A16",                          // the settings were not saved
        "A246", "A12", "A2",                    // play mode or list source changed while playing
        "A244", "A17", "A171",                  // first run
        "A18", "A181", "A19", "A191",           // empty lists at start of playback
        "A27",                                  // a medium of the lists is missing
        "A28",                                  // no time slot to play
        "A22", "A221",                          // replacing the play list while playing
        "A23", "A231",                          // the play list could not be replaced
        "A25", "A251",                          // the background picture cannot be loaded
        "A26", "A261",                          // the close question while playing
        "A6", "A61",                            // list manager not found
        "A7", "A71",                            // database tool not found
        "A8",                                   // help failed to start
        "A9", "A10",                            // a system action box checked without an action
    };
    return keys;
}
