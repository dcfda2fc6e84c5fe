/*
 * Maps play modes to the enabled option boxes and converts box states to and from the [Option]
 * Play digit text.
 */
#include "PlayOptions.h"

OptionBoxStates OptionBoxesEnabledFor(PlayMode playMode)
{
    switch (playMode) {
    case PlayMode::TimedList:
        return {true, false, false, false};
    case PlayMode::RotationWithInsertions:
        return {true, true, false, true};
    case PlayMode::Rotation:
        return {false, true, false, true};
    case PlayMode::SlotRotationWithInsertions:
        return {true, true, true, true};
    case PlayMode::SlotRotation:
        return {false, true, true, true};
    case PlayMode::Unset:
        break;
    }
    return {false, false, false, false};
}

QString PlayOptionsText(const OptionBoxStates& on)
{
    QString text;
    for (int i = 0; i < 4; ++i)
        text += on[static_cast<size_t>(i)] ? QChar(u'1' + i) : QChar(u'0');
    return text;
}

bool PlayOptionRequested(const QString& stored, int box)
{
    // The digit may stand anywhere, so "1030" requests boxes 0 and 2 and "31" requests 0 and 2 as
    // well.
    return stored.contains(QChar(u'1' + box));
}
