// INI files read and written one value at a time (see ProfileString.h for the rules).
//
// The file is kept as a list of raw lines so that a write changes only the line of its key
// and leaves every other byte of the file as it was. Each line is decoded from the file's
// encoding before it is parsed: in code page 936 the second byte of a character may look
// like '[' or ']', so the bytes themselves cannot be searched.
//
// Every call looks at the file afresh, but a file is parsed once per change: the parse is kept
// with what tells one version of the file from another (device, inode, size, and modification
// and change times to the nanosecond). A file changed so shortly before it was read that a
// change within the same clock tick could go unseen is compared byte by byte at the next call
// until it is older. A write of our own hands its result to the next call directly.
#include "ProfileString.h"

#include "AtomicSave.h"
#include "RegularFile.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QSet>

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <iconv.h>
#include <list>
#include <memory>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Converts between QString and the bytes of one file encoding.
class Codec {
public:
    explicit Codec(ProfileEncoding encoding) : encoding_(encoding)
    {
        if (encoding_ == ProfileEncoding::Gbk) {
            toUtf8_ = iconv_open("UTF-8", "CP936");
            fromUtf8_ = iconv_open("CP936", "UTF-8");
        }
    }
    ~Codec()
    {
        if (toUtf8_ != invalid())
            iconv_close(toUtf8_);
        if (fromUtf8_ != invalid())
            iconv_close(fromUtf8_);
    }
    Codec(const Codec&) = delete;
    Codec& operator=(const Codec&) = delete;

    // Bytes that are not valid in the encoding become U+FFFD, one per byte.
    QString decode(const QByteArray& bytes) const
    {
        if (encoding_ == ProfileEncoding::Utf8)
            return QString::fromUtf8(bytes);
        QByteArray utf8;
        utf8.reserve(bytes.size() * 2);
        QByteArray in = bytes;
        char* inPtr = in.data();
        size_t inLeft = size_t(in.size());
        char out[256];
        iconv(toUtf8_, nullptr, nullptr, nullptr, nullptr);
        while (inLeft > 0) {
            char* outPtr = out;
            size_t outLeft = sizeof out;
            const size_t r = iconv(toUtf8_, &inPtr, &inLeft, &outPtr, &outLeft);
            utf8.append(out, qsizetype(outPtr - out));
            if (r == size_t(-1) && errno != E2BIG) {
                utf8.append("\xEF\xBF\xBD"); // U+FFFD for the byte that cannot be read
                ++inPtr;
                --inLeft;
                iconv(toUtf8_, nullptr, nullptr, nullptr, nullptr);
            }
        }
        return QString::fromUtf8(utf8);
    }

    // Returns false when some character has no form in the encoding.
    bool encode(const QString& text, QByteArray* bytes) const
    {
        QByteArray utf8 = text.toUtf8();
        if (encoding_ == ProfileEncoding::Utf8) {
            *bytes = utf8;
            return true;
        }
        bytes->clear();
        char* inPtr = utf8.data();
        size_t inLeft = size_t(utf8.size());
        char out[256];
        iconv(fromUtf8_, nullptr, nullptr, nullptr, nullptr);
        while (inLeft > 0) {
            char* outPtr = out;
            size_t outLeft = sizeof out;
            const size_t r = iconv(fromUtf8_, &inPtr, &inLeft, &outPtr, &outLeft);
            bytes->append(out, qsizetype(outPtr - out));
            if (r == size_t(-1) && errno != E2BIG)
                return false;
        }
        return true;
    }

    // The longest head of text whose encoded form fits in maxBytes, whole characters only.
    // A character without a form in the encoding (only U+FFFD from an unreadable byte can
    // reach here) counts as one byte, the byte it came from.
    QString head(const QString& text, qsizetype maxBytes) const
    {
        qsizetype used = 0;
        qsizetype end = 0;
        while (end < text.size()) {
            const qsizetype width = text.at(end).isHighSurrogate() && end + 1 < text.size() ? 2 : 1;
            QByteArray bytes;
            const qsizetype size = encode(text.mid(end, width), &bytes) ? bytes.size() : 1;
            if (used + size > maxBytes)
                break;
            used += size;
            end += width;
        }
        return text.left(end);
    }

private:
    static iconv_t invalid() { return iconv_t(-1); }
    ProfileEncoding encoding_;
    iconv_t toUtf8_ = invalid();
    iconv_t fromUtf8_ = invalid();
};

// Blanks as the profile functions trim them: ASCII white space only, so that a full-width
// space of a Chinese text stays part of the value.
bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\v' || c == u'\f';
}

QString trimBlanks(const QString& s)
{
    qsizetype from = 0;
    qsizetype to = s.size();
    while (from < to && isBlank(s.at(from)))
        ++from;
    while (to > from && isBlank(s.at(to - 1)))
        --to;
    return s.mid(from, to - from);
}

QString trimTrailingBlanks(const QString& s)
{
    qsizetype to = s.size();
    while (to > 0 && isBlank(s.at(to - 1)))
        --to;
    return s.left(to);
}

// One pair of matching quotes around a value is dropped, as the profile functions do.
QString unquote(const QString& value)
{
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'')
        && value.back() == value.front())
        return value.mid(1, value.size() - 2);
    return value;
}

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// What one line of an INI file is.
struct Line {
    enum Kind { Blank, Comment, Section, Entry } kind = Blank;
    QString name;  // section name or key, trimmed
    QString value; // value of an entry, trimmed
};

Line parseLine(QString text)
{
    Line line;
    text = trimBlanks(text);
    if (text.isEmpty())
        return line;
    if (text.front() == u';') {
        line.kind = Line::Comment;
        return line;
    }
    if (text.front() == u'[') {
        const qsizetype close = text.indexOf(u']');
        line.kind = Line::Section;
        line.name = trimBlanks(text.mid(1, close < 0 ? -1 : close - 1));
        return line;
    }
    const qsizetype eq = text.indexOf(u'=');
    line.kind = Line::Entry;
    line.name = trimBlanks(text.left(eq)); // the whole line when there is no '='
    if (eq >= 0)
        line.value = trimBlanks(text.mid(eq + 1));
    return line;
}

} // namespace

// Lines move in memory as plain bytes, so that a list of a large file grows and takes an
// inserted line without copying every line.
Q_DECLARE_TYPEINFO(Line, Q_RELOCATABLE_TYPE);

namespace {

// The file as raw lines; each line keeps its own line end, if it had one.
struct IniFile {
    QList<QByteArray> raw;
    QList<Line> lines;
};

IniFile splitLines(const QByteArray& bytes, const Codec& codec)
{
    IniFile file;
    const qsizetype lineCount = bytes.count('\n') + 1;
    file.raw.reserve(lineCount);
    file.lines.reserve(lineCount);
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype nl = bytes.indexOf('\n', start);
        const qsizetype end = nl < 0 ? bytes.size() : nl + 1;
        file.raw.append(bytes.mid(start, end - start));
        start = end;
    }
    for (qsizetype i = 0; i < file.raw.size(); ++i) {
        QByteArray content = file.raw.at(i);
        if (content.endsWith('\n'))
            content.chop(1);
        if (i == 0 && content.startsWith("\xEF\xBB\xBF"))
            content.remove(0, 3); // UTF-8 mark
        file.lines.append(parseLine(codec.decode(content)));
    }
    return file;
}

// Index of the first header of the section, or -1.
qsizetype findSection(const IniFile& file, const QString& section)
{
    for (qsizetype i = 0; i < file.lines.size(); ++i)
        if (file.lines.at(i).kind == Line::Section && sameName(file.lines.at(i).name, section))
            return i;
    return -1;
}

// One past the last line of the section whose header is at index header.
qsizetype sectionEnd(const IniFile& file, qsizetype header)
{
    qsizetype i = header + 1;
    while (i < file.lines.size() && file.lines.at(i).kind != Line::Section)
        ++i;
    return i;
}

// Index of the first entry of the key in the section, or -1.
qsizetype findKey(const IniFile& file, qsizetype header, const QString& key)
{
    const qsizetype end = sectionEnd(file, header);
    for (qsizetype i = header + 1; i < end; ++i)
        if (file.lines.at(i).kind == Line::Entry && sameName(file.lines.at(i).name, key))
            return i;
    return -1;
}

// ---------------------------------------------------------------- the parse, kept

QString folded(const QString& name)
{
    return name.toCaseFolded();
}

// A file as parsed, with the value a read finds for each section and key: the first entry of
// the key below the first header of the section (names case-folded, values still quoted).
struct ParsedFile {
    IniFile ini;
    QHash<QString, QHash<QString, QString>> values;

    void index()
    {
        values.clear();
        QSet<QString> sectionsSeen;
        QHash<QString, QString>* current = nullptr;
        for (const Line& line : ini.lines) {
            if (line.kind == Line::Section) {
                const QString name = folded(line.name);
                current = sectionsSeen.contains(name) ? nullptr : &values[name];
                sectionsSeen.insert(name);
            } else if (line.kind == Line::Entry && current) {
                const QString key = folded(line.name);
                if (!current->contains(key))
                    current->insert(key, line.value);
            }
        }
    }
};

// What tells one version of a file from another.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};

    explicit FileStamp(const struct stat& info)
        : device(info.st_dev),
          inode(info.st_ino),
          size(info.st_size),
          modified(info.st_mtim),
          changed(info.st_ctim)
    {
    }
    bool operator==(const FileStamp& other) const
    {
        return device == other.device && inode == other.inode && size == other.size
               && sameTime(modified, other.modified) && sameTime(changed, other.changed);
    }
    // Changed so close to `moment` that another change in the same tick of the file system's
    // clock would leave the stamp as it is.
    bool recentAt(const timespec& moment) const
    {
        return !before(modified, moment) || !before(changed, moment);
    }

private:
    static bool sameTime(const timespec& a, const timespec& b)
    {
        return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
    }
    // a lies at least a safe margin before b.
    static bool before(const timespec& a, const timespec& b)
    {
        constexpr long long kMarginNs = 100'000'000; // well above a tick of the coarse clock
        const long long an = a.tv_sec * 1'000'000'000LL + a.tv_nsec;
        const long long bn = b.tv_sec * 1'000'000'000LL + b.tv_nsec;
        return an + kMarginNs < bn;
    }
};

timespec Now()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return now;
}

// The parses kept, newest first: a few files (settings, language choice, language files).
class ParseCache {
public:
    struct Entry {
        QString path;
        ProfileEncoding encoding;
        FileStamp stamp;
        timespec checked; // when the parse was last known to match the file
        std::shared_ptr<const ParsedFile> parsed;
    };

    std::optional<Entry> find(const QString& path, ProfileEncoding encoding)
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        for (const Entry& entry : entries_)
            if (entry.path == path && entry.encoding == encoding)
                return entry;
        return std::nullopt;
    }

    void store(Entry entry)
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        entries_.remove_if(
            [&](const Entry& e) { return e.path == entry.path && e.encoding == entry.encoding; });
        entries_.push_front(std::move(entry));
        if (entries_.size() > kMaxFiles)
            entries_.pop_back();
    }

private:
    static constexpr size_t kMaxFiles = 8;
    std::mutex mutex_;
    std::list<Entry> entries_;
};

ParseCache& parseCache()
{
    static ParseCache cache;
    return cache;
}

bool readAll(int fd, off_t size, QByteArray* bytes)
{
    bytes->resize(qsizetype(size));
    qsizetype done = 0;
    for (;;) {
        if (done == bytes->size())
            bytes->resize(done + 4096); // the file grew while it was read
        const ssize_t n = ::read(fd, bytes->data() + done, size_t(bytes->size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            break;
        done += n;
    }
    bytes->resize(done);
    return true;
}

enum class LoadResult { Loaded, Missing, Failed };

// The file as parsed now: from the kept parse while the file is the same, else read afresh.
LoadResult loadParsed(const QString& fileName, ProfileEncoding encoding, const Codec& codec,
                      std::shared_ptr<const ParsedFile>* parsed)
{
    const QString path = QFileInfo(fileName).absoluteFilePath();
    const timespec now = Now();
    // Only a regular file is read: a pipe or a device at the name would hold the caller up.
    const int fd = OpenRegularFileForReading(path);
    if (fd < 0)
        return errno == ENOENT || errno == ENOTDIR ? LoadResult::Missing : LoadResult::Failed;
    struct stat info;
    if (::fstat(fd, &info) != 0) {
        ::close(fd);
        return LoadResult::Failed;
    }
    const FileStamp stamp(info);
    const std::optional<ParseCache::Entry> kept = parseCache().find(path, encoding);
    const bool sameStamp = kept && kept->stamp == stamp;
    if (sameStamp && !stamp.recentAt(kept->checked)) {
        ::close(fd);
        *parsed = kept->parsed;
        return LoadResult::Loaded;
    }
    QByteArray bytes;
    const bool read = readAll(fd, info.st_size, &bytes);
    ::close(fd);
    if (!read)
        return LoadResult::Failed;
    if (sameStamp && kept->parsed->ini.raw.join() == bytes) {
        *parsed = kept->parsed;
    } else {
        auto fresh = std::make_shared<ParsedFile>();
        fresh->ini = splitLines(bytes, codec);
        fresh->index();
        *parsed = fresh;
    }
    parseCache().store({path, encoding, stamp, now, *parsed});
    return LoadResult::Loaded;
}

bool hasLineBreak(const QString& s)
{
    return s.contains(u'\n') || s.contains(u'\r');
}

} // namespace

QString GetPrivateProfileString(const QString& section, const QString& key,
                                const QString& defaultValue, int bufferSize,
                                const QString& fileName, ProfileEncoding encoding)
{
    if (bufferSize <= 0)
        return {};
    const Codec codec(encoding);
    QString value = trimTrailingBlanks(defaultValue);

    std::shared_ptr<const ParsedFile> parsed;
    if (loadParsed(fileName, encoding, codec, &parsed) == LoadResult::Loaded) {
        const auto inSection = parsed->values.constFind(folded(section));
        if (inSection != parsed->values.constEnd()) {
            const auto entry = inSection->constFind(folded(key));
            if (entry != inSection->constEnd())
                value = unquote(*entry);
        }
    }
    return codec.head(value, bufferSize - 1);
}

bool WritePrivateProfileString(const QString& section, const QString& key, const QString& value,
                               const QString& fileName, ProfileEncoding encoding)
{
    // A line break would end the entry early and could start another key or section.
    if (hasLineBreak(section) || hasLineBreak(key) || hasLineBreak(value))
        return false;
    const Codec codec(encoding);
    const timespec started = Now();

    std::shared_ptr<const ParsedFile> current;
    const LoadResult loaded = loadParsed(fileName, encoding, codec, &current);
    if (loaded == LoadResult::Failed)
        return false;
    auto next =
        std::make_shared<ParsedFile>(loaded == LoadResult::Loaded ? *current : ParsedFile{});
    IniFile& ini = next->ini;
    // New lines end as the file's first line does (a new file gets Linux line ends).
    const QByteArray eol = !ini.raw.isEmpty() && ini.raw.front().endsWith("\r\n") ? "\r\n" : "\n";

    auto encodeLine = [&](const QString& text, QByteArray* line) {
        if (!codec.encode(text, line))
            return false;
        line->append(eol);
        return true;
    };
    // A last line without a line end gets one before anything is added after it.
    auto closeLastLine = [&] {
        if (!ini.raw.isEmpty() && !ini.raw.back().endsWith('\n'))
            ini.raw.back().append(eol);
    };
    // The kept values follow the lines written; a line that does not read back as the entry
    // of this section and key (a name holding '=' or ']') has the file indexed anew.
    bool indexAnew = false;
    auto noteEntry = [&](const Line& line, bool replaced) {
        if (line.kind != Line::Entry || folded(line.name) != folded(key)) {
            indexAnew = true;
            return;
        }
        QHash<QString, QString>& values = next->values[folded(section)];
        if (replaced || !values.contains(folded(key)))
            values.insert(folded(key), line.value);
    };

    const qsizetype header = findSection(ini, section);
    const qsizetype entry = header < 0 ? -1 : findKey(ini, header, key);
    QByteArray entryLine;
    if (entry >= 0) {
        // The key keeps its spelling in the file; only its value changes.
        const QString text = ini.lines.at(entry).name + u'=' + value;
        if (!codec.encode(text, &entryLine))
            return false;
        const QByteArray& old = ini.raw.at(entry);
        if (old.endsWith("\r\n"))
            entryLine.append("\r\n");
        else if (old.endsWith('\n'))
            entryLine.append('\n');
        ini.raw[entry] = entryLine;
        ini.lines[entry] = parseLine(text);
        noteEntry(ini.lines.at(entry), true);
    } else if (header >= 0) {
        const QString text = key + u'=' + value;
        if (!encodeLine(text, &entryLine))
            return false;
        // After the last entry of the section, before any blank lines that follow it.
        qsizetype at = sectionEnd(ini, header);
        while (at > header + 1 && ini.lines.at(at - 1).kind == Line::Blank)
            --at;
        if (at == ini.raw.size())
            closeLastLine();
        ini.raw.insert(at, entryLine);
        ini.lines.insert(at, parseLine(text));
        noteEntry(ini.lines.at(at), false);
    } else {
        const QString headerText = u'[' + section + u']';
        const QString text = key + u'=' + value;
        QByteArray headerLine;
        if (!encodeLine(headerText, &headerLine))
            return false;
        if (!encodeLine(text, &entryLine))
            return false;
        closeLastLine();
        ini.raw.append(headerLine);
        ini.raw.append(entryLine);
        ini.lines.append(parseLine(headerText));
        ini.lines.append(parseLine(text));
        const Line& added = ini.lines.at(ini.lines.size() - 2);
        if (added.kind != Line::Section || folded(added.name) != folded(section))
            indexAnew = true;
        else
            noteEntry(ini.lines.back(), false);
    }
    if (indexAnew)
        next->index();

    const QString path = QFileInfo(fileName).absoluteFilePath();
    // Readers see either the old file or the new one, never a part.
    if (!SaveFileAtomically(path, ini.raw.join()))
        return false;
    struct stat info;
    if (::stat(QFile::encodeName(path).constData(), &info) == 0)
        parseCache().store({path, encoding, FileStamp(info), started, std::move(next)});
    return true;
}
