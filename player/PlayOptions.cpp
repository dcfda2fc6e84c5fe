#include "PlayOptions.h"

OptionBoxStates OptionBoxesEnabledFor(int playMode)
{
    switch (playMode) {
    case 1: return {true, false, false, false};
    case 2: return {true, true, false, true};
    case 3: return {false, true, false, true};
    case 4: return {true, true, true, true};
    case 5: return {false, true, true, true};
    default: return {false, false, false, false};
    }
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
    return stored.contains(QChar(u'1' + box));
}
