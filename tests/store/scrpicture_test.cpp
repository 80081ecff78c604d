/*
 * Checks that LoadScrPicture, ShowScrDefault and LoadPngPicture choose the right picture for a
 * FakeTarget that records each image it is given. A load first gives the target a null image, then
 * the decoded picture. On failure with flag 1 it gives the default screenshot when Cfg enables one
 * that loads, or else NoScrPicture, which SetUp sets to a small magenta image. The test images are
 * encoded in memory, and hand-built PNG and BMP headers claim sizes beyond the side and memory
 * limits. The tests also cover extensions, content that does not match its name, and files in
 * protected directories.
 */
#include "store/scrpicture.h"

#include "store/variables.h"
#include "support/store_env.h"

#include <QBuffer>
#include <QtEndian>
#include <cstdlib>
#include <optional>

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

// Remembers every picture it was given, in order.
class FakeTarget : public ScrTarget {
public:
    void setPicture(const QImage& image) override { given.push_back(image); }
    std::vector<QImage> given;
    QImage shown() const { return given.empty() ? QImage() : given.back(); }
    // True when nothing but the last picture was ever a real one.
    bool onlyLastWasAPicture() const
    {
        // Every image before the last must be null, which shows that no half-loaded or failed
        // picture was shown before the fallback. A history of zero or one image passes.
        for (size_t i = 0; i + 1 < given.size(); ++i)
            if (!given[i].isNull())
                return false;
        return true;
    }
};

QImage solid(int w, int h, QColor color)
{
    // RGB32 has no alpha, so every format the tests write keeps the colour.
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

QByteArray encode(const QImage& image, const char* format)
{
    QByteArray bytes;
    // Writes into the byte array through a QBuffer. The EXPECT fails the test if Qt cannot write
    // that format.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format)) << format;
    return bytes;
}

quint32 crc32(const QByteArray& data)
{
    quint32 crc = 0xFFFFFFFFu;
    for (char ch : data) {
        crc ^= quint8(ch);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

QByteArray be32(quint32 v)
{
    QByteArray b(4, '\0');
    qToBigEndian(v, b.data());
    return b;
}

// A PNG signature and an IHDR claiming the given size, with or without a
// correct checksum, followed by a tiny IDAT and IEND.
QByteArray pngHeaderClaiming(quint32 w, quint32 h, bool goodCrc)
{
    auto chunk = [](const char* type, const QByteArray& data, bool good) {
        const QByteArray body = QByteArray(type) + data;
        // A chunk is the data length, then the type and data, then the checksum of type plus data.
        // XOR with a non-zero mask always changes the checksum, so a bad one can never match by
        // chance.
        return be32(quint32(data.size())) + body + be32(good ? crc32(body) : crc32(body) ^ 0x5A5A5A5Au);
    };
    const QByteArray ihdr = be32(w) + be32(h) + QByteArray("\x08\x06\x00\x00\x00", 5); // 8-bit RGBA
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", ihdr, goodCrc) +
           chunk("IDAT", QByteArray("\x78\x9c\x03\x00\x00\x00\x00\x01", 8), true) + chunk("IEND", QByteArray(), true);
}

QByteArray le32(quint32 v)
{
    QByteArray b(4, '\0');
    // BMP header fields are little-endian, unlike PNG's big-endian ones.
    qToLittleEndian(v, b.data());
    return b;
}

// A 24-bit BMP header claiming the given size, without pixel data.
QByteArray bmpHeaderClaiming(quint32 w, quint32 h)
{
    QByteArray info = le32(40) + le32(w) + le32(h) + QByteArray("\x01\x00\x18\x00", 4) + le32(0) + le32(0) +
                      le32(2835) + le32(2835) + le32(0) + le32(0);
    return QByteArray("BM", 2) + le32(54) + le32(0) + le32(54) + info;
}

// A 1x1 GIF.
const QByteArray kGif("GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00"
                      ",\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00;",
                      35);

bool near(QRgb a, QColor b)
{
    // Each channel may differ by up to 12, because JPEG is lossy and shifts solid colours
    // slightly.
    return std::abs(qRed(a) - b.red()) <= 12 && std::abs(qGreen(a) - b.green()) <= 12 &&
           std::abs(qBlue(a) - b.blue()) <= 12;
}

class ScrPictureTest : public StoreEnv {
protected:
    void SetUp() override
    {
        StoreEnv::SetUp();
        // A distinct non-null image lets isNoScr tell the fallback apart from both a cleared
        // target and a loaded picture.
        NoScrPicture = solid(2, 2, Qt::magenta);
        scratch.mkdir(u("shots"));
    }
    void TearDown() override
    {
        // Resets the shared image so no later test inherits this fallback.
        NoScrPicture = QImage();
        StoreEnv::TearDown();
    }

    QString put(const QString& rel, const QByteArray& bytes)
    {
        scratch.write(rel, bytes);
        return scratch.win(rel);
    }
    QString shot(const char* name, const QByteArray& bytes) { return put(u("shots/") + u(name), bytes); }

    // Comparison is by equality, so a null image never counts as the fallback.
    bool isNoScr(const QImage& image) const { return !image.isNull() && image == NoScrPicture; }
};

TEST_F(ScrPictureTest, ShowsPngJpgAndBmpAtTheirSize)
{
    struct Case {
        const char* name;
        const char* format;
        QSize size;
        QColor color;
    } cases[] = {
        {"A.PNG", "PNG", {5, 3}, QColor(200, 30, 40)},
        {"B.JPG", "JPG", {16, 8}, QColor(20, 160, 60)},
        {"C.BMP", "BMP", {6, 2}, QColor(30, 40, 220)},
        {"d.png", "PNG", {3, 7}, QColor(250, 250, 0)},
        {"e.Jpg", "JPG", {9, 9}, QColor(10, 10, 10)},
        // JPG and BMP are told apart by their content, not their name.
        {"BITMAP.JPG", "BMP", {4, 4}, QColor(0, 200, 200)},
        {"PHOTO.BMP", "JPG", {8, 8}, QColor(120, 120, 200)},
        {"WIDEST.PNG", "PNG", {8192, 1}, QColor(90, 0, 90)},
        {"TALLEST.BMP", "BMP", {1, 8192}, QColor(0, 90, 90)},
    };
    for (const Case& c : cases) {
        FakeTarget target;
        const QString path = shot(c.name, encode(solid(c.size.width(), c.size.height(), c.color), c.format));
        EXPECT_TRUE(LoadScrPicture(target, path, 1)) << c.name;
        ASSERT_GE(target.given.size(), 2u) << c.name;
        // The first image must be null and at least two must arrive, so the target is cleared
        // before the picture is shown. 8192 is the largest side shown, and the 8193 cases below
        // are refused.
        EXPECT_TRUE(target.given.front().isNull()) << c.name << ": the old picture is cleared first";
        EXPECT_EQ(target.shown().size(), c.size) << c.name;
        EXPECT_TRUE(near(target.shown().pixel(c.size.width() / 2, c.size.height() / 2), c.color)) << c.name;
    }
}

TEST_F(ScrPictureTest, PathWithBlanksAroundIsShown)
{
    FakeTarget target;
    const QString path = shot("A.PNG", encode(solid(4, 5, Qt::red), "PNG"));
    // Blanks around the path are trimmed. Flag 0 only switches off the fallback, so a good picture
    // is still shown.
    EXPECT_TRUE(LoadScrPicture(target, u("  ") + path + u("  "), 0));
    EXPECT_EQ(target.shown().size(), QSize(4, 5));
}

TEST_F(ScrPictureTest, FilesThatAreNotShownGiveTheFallback)
{
    const QByteArray png = encode(solid(40, 30, Qt::green), "PNG");
    const QByteArray jpg = encode(solid(16, 16, Qt::blue), "JPG");
    struct Case {
        const char* name;
        // Covers broken, cut and header-only files, claimed sides above 8192, a zero size, and
        // 8000 × 8000 pixels. It also covers PNG data under JPG or BMP names and the reverse, and
        // extensions other than PNG, JPG and BMP. The PNG with a broken checksum is refused as
        // well.
        std::optional<QByteArray> bytes; // nullopt: the file is not created
    } cases[] = {
        {"GIF.PNG", kGif},
        {"GIF.JPG", kGif},
        {"GIF.BMP", kGif},
        {"MISSING.PNG", std::nullopt},
        {"NOISE.PNG", QByteArray("\x13\x57\x9b\xdf\x02\x46\x8a\xce\xf1\x35\x79\xbd", 12).repeated(40)},
        {"NOISE.BMP", QByteArray("BM\x99\x99", 4) + QByteArray(60, '\x7f')},
        {"EMPTY.JPG", QByteArray()},
        {"CUT.PNG", png.left(png.size() / 2)},
        {"CUT.JPG", jpg.left(jpg.size() / 3)},
        {"HEADER.PNG", png.left(8)},
        {"HUGE.PNG", pngHeaderClaiming(100000, 100000, true)},
        {"HUGE_BADCRC.PNG", pngHeaderClaiming(100000, 100000, false)},
        {"WIDE.PNG", encode(solid(8193, 1, Qt::red), "PNG")},
        {"TALL.BMP", encode(solid(1, 8193, Qt::red), "BMP")},
        {"BIG.PNG", pngHeaderClaiming(8000, 8000, true)}, // within the sides, but 256 MB of pixels
        {"ZERO.PNG", pngHeaderClaiming(0, 0, true)},
        {"HUGE.BMP", bmpHeaderClaiming(100000, 100000)},
        {"HUGE.JPG", bmpHeaderClaiming(60000, 60000)},
        // A PNG is read as a PNG only, and JPG/BMP never as a PNG.
        {"PNGDATA.JPG", png},
        {"PNGDATA.BMP", png},
        {"JPGDATA.PNG", jpg},
        // Other extensions are not screenshots, whatever they hold.
        {"PICTURE.GIF", png},
        {"PICTURE.TXT", png},
        {"PICTURE", png},
        {"PICTURE.PNG.TXT", png},
    };
    for (const Case& c : cases) {
        const QString path = c.bytes ? shot(c.name, *c.bytes) : scratch.win(u("shots/") + u(c.name));
        FakeTarget target;
        EXPECT_FALSE(LoadScrPicture(target, path, 1)) << c.name;
        EXPECT_TRUE(isNoScr(target.shown())) << c.name;
        // The picture that failed to load never reaches the target before the fallback.
        EXPECT_TRUE(target.onlyLastWasAPicture()) << c.name;
    }
}

TEST_F(ScrPictureTest, PictureTooBigToHoldIsRefused)
{
    // A real, well-formed PNG within the side limit whose pixels need more
    // memory than a screenshot may take.
    QByteArray png;
    {
        // Both sides are under 8192, so only the memory rule can refuse it. A single grey fill
        // compresses well, so the file stays small although it holds many pixels.
        QImage big(4100, 4100, QImage::Format_RGB888);
        big.fill(Qt::gray);
        png = encode(big, "PNG");
    }
    FakeTarget target;
    EXPECT_FALSE(LoadScrPicture(target, shot("BIG.PNG", png), 1));
    EXPECT_TRUE(isNoScr(target.shown()));
}

TEST_F(ScrPictureTest, EmptyPathsAndDirectoriesAreRefused)
{
    scratch.mkdir(u("shots/FOLDER.PNG"));
    // Covers an empty path, blanks only, a directory named like a PNG, and a directory given with
    // its trailing separator.
    for (const QString& path : {QString(), u("   "), scratch.win(u("shots/FOLDER.PNG")), scratch.win(u("shots")) + u("\\")}) {
        FakeTarget target;
        EXPECT_FALSE(LoadScrPicture(target, path, 1)) << path.toStdString();
        EXPECT_TRUE(isNoScr(target.shown())) << path.toStdString();
    }
}

TEST_F(ScrPictureTest, ScreenshotsInSystemPlacesAreRefused)
{
    const QByteArray png = encode(solid(4, 4, Qt::red), "PNG");
    // These scratch directories are the ones StoreEnv's windows, temp, tmp and system paths point
    // at.
    for (const char* rel : {"windows/SHOT.PNG", "temp/SHOT.PNG", "tmp/SHOT.PNG", "system/SHOT.PNG"}) {
        const QString path = put(u(rel), png);
        FakeTarget target;
        EXPECT_FALSE(LoadScrPicture(target, path, 1)) << rel;
        EXPECT_TRUE(isNoScr(target.shown())) << rel;
    }
    // Reaching them through ".." does not help.
    const QString sneaky = scratch.win(u("shots")) + u("\\..\\windows\\SHOT.PNG");
    FakeTarget target;
    EXPECT_FALSE(LoadScrPicture(target, sneaky, 1));
}

TEST_F(ScrPictureTest, WithoutFallbackTheTargetIsCleared)
{
    // Flags 0 and 2 both mean no fallback. At least one image must arrive and every one must be
    // null, so the target is cleared rather than left as it was.
    for (int flag : {0, 2}) {
        FakeTarget target;
        EXPECT_FALSE(LoadScrPicture(target, scratch.win(u("shots/MISSING.PNG")), flag)) << flag;
        ASSERT_FALSE(target.given.empty()) << flag;
        for (const QImage& image : target.given)
            EXPECT_TRUE(image.isNull()) << flag;
    }
}

TEST_F(ScrPictureTest, DefaultScreenshot)
{
    const QString good = shot("DEFAULT.PNG", encode(solid(6, 4, Qt::cyan), "PNG"));
    // The same picture placed in the windows directory checks that the default screenshot is held
    // to the protected-directory rule too.
    const QString inWindows = put(u("windows/DEFAULT.PNG"), encode(solid(6, 4, Qt::cyan), "PNG"));
    struct Case {
        const char* name;
        u8 flag;
        QString path;
        bool defaultShown; // else NoScrPicture
    } cases[] = {
        {"off, with a path", 0, good, false},
        {"other flag value", 2, good, false},
        {"on", 1, good, true},
        {"on, blanks around", 1, u(" ") + good + u(" "), true},
        {"on, missing file", 1, scratch.win(u("shots/NONE.PNG")), false},
        {"on, no path", 1, QString(), false},
        {"on, in the Windows directory", 1, inWindows, false},
    };
    for (const Case& c : cases) {
        // Cfg is set again in every case, because all cases share one fixture.
        Cfg.DefScrFlag = c.flag;
        Cfg.DefScrPath.set(c.path);
        FakeTarget target;
        ShowScrDefault(target);
        if (c.defaultShown) {
            EXPECT_EQ(target.shown().size(), QSize(6, 4)) << c.name;
            EXPECT_TRUE(near(target.shown().pixel(0, 0), Qt::cyan)) << c.name;
        } else {
            EXPECT_TRUE(isNoScr(target.shown())) << c.name;
        }
    }
}

TEST_F(ScrPictureTest, FallbackUsesTheDefaultScreenshot)
{
    Cfg.DefScrFlag = 1;
    Cfg.DefScrPath.set(shot("DEFAULT.BMP", encode(solid(3, 3, Qt::yellow), "BMP")));
    FakeTarget target;
    // The broken file still makes the call return false, but the fallback shows the enabled
    // default screenshot instead of NoScrPicture.
    EXPECT_FALSE(LoadScrPicture(target, shot("BROKEN.PNG", QByteArray("not a picture")), 1));
    EXPECT_EQ(target.shown().size(), QSize(3, 3));
    EXPECT_TRUE(near(target.shown().pixel(1, 1), Qt::yellow));
    EXPECT_TRUE(target.onlyLastWasAPicture());
}

TEST_F(ScrPictureTest, PngReaderTakesPngOnly)
{
    const QString png = shot("REAL.PNG", encode(solid(5, 5, Qt::red), "PNG"));
    const QString bmp = shot("REALLY_BMP.PNG", encode(solid(5, 5, Qt::red), "BMP"));
    FakeTarget target;
    EXPECT_TRUE(LoadPngPicture(target, png));
    EXPECT_EQ(target.shown().size(), QSize(5, 5));
    FakeTarget other;
    // LoadPngPicture goes by content: BMP data under a .PNG name is refused and nothing is shown.
    EXPECT_FALSE(LoadPngPicture(other, bmp));
    EXPECT_TRUE(other.shown().isNull());
}

} // namespace
