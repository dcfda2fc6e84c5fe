/*
 * Calls a page's add handler once per file, moving the file list's focus onto each file in turn
 * before each call.
 */
#include "FileListWalk.h"

#include "FileSystemControls.h"

void AddSelectedFiles(FileListBox& list, const std::function<void()>& add)
{
    if (list.SelCount() == 1) {
        add();
        return;
    }
    for (int i = 0; i < list.Count(); ++i) {
        if (list.Selected(i)) {
            list.SetItemIndex(i);
            add();
        }
    }
}

void AddAllFiles(FileListBox& list, const std::function<void()>& add)
{
    list.SelectAll();
    for (int i = 0; i < list.Count(); ++i) {
        list.SetItemIndex(i);
        add();
    }
}
