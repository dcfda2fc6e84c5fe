#pragma once
// Adding the selected files of a file list one by one through a page's add handler, which adds
// the list's focused file when it is selected.
#include <functional>

class FileListBox;

// Exactly one file selected: add once (the focused file). Otherwise every selected item in
// list order becomes the focused item and is added; with none selected nothing is added.
void AddSelectedFiles(FileListBox& list, const std::function<void()>& add);
// Selects every file, then adds each in list order.
void AddAllFiles(FileListBox& list, const std::function<void()>& add);
