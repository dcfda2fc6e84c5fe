/*
 * Answers message boxes without showing them: Yes/No kinds get the answer given at construction
 * and all others OK, optionally echoing each caption and the first 40 characters of its text.
 */
#include "AnsweringDialogs.h"

AnsweringDialogs::AnsweringDialogs(MessageAnswer toQuestion, std::FILE* echo)
    : toQuestion_(toQuestion), echo_(echo), installed_(*this)
{
}

MessageAnswer AnsweringDialogs::messageBox(const MessageBoxRequest& request)
{
    if (echo_)
        std::fprintf(echo_, "  box [%s] %s\n", qPrintable(request.caption),
                     qPrintable(request.text.left(40)));
    const bool question =
        request.buttons == MessageButtons::YesNo || request.buttons == MessageButtons::YesNoCancel;
    return question ? toQuestion_ : MessageAnswer::Ok;
}
