// Pictures read from files: the two metafile kinds drawn at the size they are shown, damaged
// metafiles refused with the file's name and the cause, and the decoder chosen by the kind.
#include "MetafileDrawing.h"
#include "PictureFile.h"
#include "WindowsMetafile.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>
#include <sys/stat.h>

namespace {

QByteArray ReadAll(const QString& fileName)
{
    QFile file(fileName);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << fileName.toStdString();
    return file.readAll();
}

class PictureFileTest : public ::testing::Test {
protected:
    QString write(const QString& name, const QByteArray& bytes)
    {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    QTemporaryDir dir;
    const QByteArray wmf = ReadAll(MetafileFixture("back.wmf"));
    const QByteArray emf = ReadAll(MetafileFixture("back.emf"));
};

TEST_F(PictureFileTest, MetafilesAreDrawnAtTheSizeTheyAreShown)
{
    const QSize areas[] = {{400, 200}, {120, 60}, {300, 300}, {100, 400}, {1600, 900}};
    // A plain metafile without the placeable header (22 bytes) has no size of its own: the
    // extent of its drawing serves.
    const QString plain = write("plain.wmf", wmf.mid(22));
    const struct {
        QString file;
        const char* kind;
    } files[] = {
        {MetafileFixture("back.wmf"), "wmf"}, {MetafileFixture("back.emf"), "emf"}, {plain, "wmf"}};
    for (const auto& [file, kind] : files) {
        QString error;
        const Picture picture = LoadPictureFile(file, kind, &error);
        ASSERT_FALSE(picture.isNull()) << error.toStdString();
        EXPECT_NEAR(double(picture.size().width()) / picture.size().height(), 2.0, 0.02)
            << file.toStdString();
        for (const QSize& area : areas) {
            SCOPED_TRACE(QStringLiteral("%1 into %2x%3")
                             .arg(QFileInfo(file).fileName())
                             .arg(area.width())
                             .arg(area.height())
                             .toStdString());
            const QImage image = picture.fittedInto(area);
            // As large as fits: within the area, touching it on one side, a 2:1 page within a
            // pixel's rounding (the EMF converter takes the inclusive bounds 0..399 for 399
            // pixels: 0.5 % more).
            EXPECT_TRUE(area.boundedTo(image.size()) == image.size());
            EXPECT_TRUE(image.width() == area.width() || image.height() == area.height());
            EXPECT_NEAR(image.height(), image.width() / 2.0, 1 + image.width() / 200.0);
            ExpectMetafileDrawing(image, image.rect());
        }
        EXPECT_TRUE(picture.fittedInto(QSize(0, 50)).isNull());
    }
}

// The text of a plain metafile, in the code page of the Chinese desktop and with characters
// that are markup in SVG, is drawn as the text it is.
TEST_F(PictureFileTest, TextOfAPlainMetafileIsDrawn)
{
    const std::optional<QByteArray> svg =
        WindowsMetafileToSvg(ReadAll(MetafileFixture("text.wmf")));
    ASSERT_TRUE(svg);
    EXPECT_TRUE(svg->contains(QStringLiteral(">A&amp;B&lt;中文&gt;</text>").toUtf8()));

    const Picture picture = LoadPictureFile(MetafileFixture("text.wmf"), "wmf");
    ASSERT_FALSE(picture.isNull());
    const QImage image = picture.fittedInto(QSize(400, 200));
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            dark += image.pixelColor(x, y).lightness() < 100;
    EXPECT_GT(dark, 2000) << "the line of text is drawn, 56 units high, on the white page";
}

TEST_F(PictureFileTest, DamagedMetafilesAreRefusedWithTheCause)
{
    // An EMF whose second record claims more bytes than the file holds.
    QByteArray overlong = emf;
    const quint32 headerSize = qFromLittleEndian<quint32>(emf.constData() + 4);
    qToLittleEndian<quint32>(0x7FFFFFF0u, overlong.data() + headerSize + 4);
    // A WMF whose records run on past the end: its end-of-file record is missing.
    const QByteArray noEnd = wmf.left(wmf.size() - 6);
    ASSERT_EQ(mkfifo(QFile::encodeName(dir.filePath("pipe.wmf")).constData(), 0600), 0);

    struct Case {
        const char* name;
        QByteArray bytes;
        const char* kind;
        const char* cause;
    };
    const Case cases[] = {
        {"empty.wmf", "", "wmf", "not a metafile that can be drawn"},
        {"empty.emf", "", "emf", "not a metafile that can be drawn"},
        {"half.wmf", wmf.left(wmf.size() / 2), "wmf", "not a metafile that can be drawn"},
        {"half.emf", emf.left(emf.size() / 2), "emf", "not a metafile that can be drawn"},
        {"header.emf", emf.left(headerSize), "emf", "not a metafile that can be drawn"},
        {"overlong.emf", overlong, "emf", "not a metafile that can be drawn"},
        {"noend.wmf", noEnd, "wmf", "not a metafile that can be drawn"},
        {"text.wmf", "not a picture at all", "wmf", "not a metafile that can be drawn"},
        // The kind chooses the decoder, not the content.
        {"enhanced.wmf", emf, "wmf", "not a metafile that can be drawn"},
        {"plain.emf", wmf, "emf", "not a metafile that can be drawn"},
        // Only a regular file is read: a pipe that nobody writes into would never end.
        {"pipe.wmf", {}, "wmf", "not a file"},
        {"missing.emf", {}, "emf", "No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString fileName = c.bytes.isNull() ? dir.filePath(c.name) : write(c.name, c.bytes);
        QString error;
        QElapsedTimer took;
        took.start();
        const Picture picture = LoadPictureFile(fileName, c.kind, &error);
        EXPECT_TRUE(picture.isNull());
        EXPECT_EQ(error.toStdString(), (fileName + QStringLiteral(": ") + c.cause).toStdString());
        EXPECT_LT(took.elapsed(), 60000) << "refused, not waited on";
    }
}

TEST_F(PictureFileTest, RasterPicturesAreReadByTheDecoderOfTheirKind)
{
    QImage image(8, 4, QImage::Format_RGB32);
    image.fill(Qt::green);
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(image.save(&buffer, "PNG"));
    }
    const QString fileName = write("green.png", png);
    const Picture picture = LoadPictureFile(fileName, "png");
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), QSize(8, 4));
    const QImage fitted = picture.fittedInto(QSize(40, 40));
    EXPECT_EQ(fitted.size(), QSize(40, 20));
    EXPECT_EQ(fitted.pixelColor(20, 10), QColor(Qt::green));

    QString error;
    EXPECT_TRUE(LoadPictureFile(fileName, "jpg", &error).isNull())
        << "a PNG named as a JPEG is not read as a PNG";
    EXPECT_TRUE(error.startsWith(fileName + QStringLiteral(": "))) << error.toStdString();
}

} // namespace
