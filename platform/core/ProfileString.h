#pragma once
// INI files read and written value by value, with the rules of the profile-string
// functions the programs were designed against:
// - a missing file, section or key gives the default; a present but empty value is empty;
// - the value is cut to bufferSize - 1 bytes in the file's encoding, never inside a character;
// - sections and keys are compared without regard to case; blanks around a value are trimmed;
// - a write creates the file and section as needed, keeps every other line, never deletes a
//   key, and replaces the file atomically (a temporary file renamed over the old one).
// Every call looks at the file afresh; a file is parsed once per change, not once per call.
// Only a regular file is read or replaced: any other kind of file at the name (a pipe, a
// device) reads as a file that cannot be read, at once, and is never written.
#include <QString>

enum class ProfileEncoding {
    Utf8, // option.ini, language.ini
    Gbk   // the language files (code page 936)
};

QString GetPrivateProfileString(const QString& section, const QString& key,
                                const QString& defaultValue, int bufferSize,
                                const QString& fileName,
                                ProfileEncoding encoding = ProfileEncoding::Utf8);

// Returns false when the file could not be written; the old file is then left as it was.
bool WritePrivateProfileString(const QString& section, const QString& key, const QString& value,
                               const QString& fileName,
                               ProfileEncoding encoding = ProfileEncoding::Utf8);
