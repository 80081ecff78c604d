/*
 * Shows a title's screenshot file in a ScrTarget after checking its path, extension and first
 * bytes, then decoding it with a QImageReader whose header size and allocation are capped.
 * LoadScrPicture is the entry point. It clears the target and vets the name, rejects GIF content,
 * then sends PNG to LoadPngPicture and JPG or BMP to the shared decoder. Each failure goes through
 * showFallback, which either shows the default picture through ShowScrDefault or leaves the target
 * cleared. ShowScrDefault calls LoadScrPicture with flag 0, so a failing default cannot loop back
 * into itself.
 */
#include "store/scrpicture.h"

#include "platform/files.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "store/dirs.h"
#include "store/variables.h"

#include <QImageReader>
#include <initializer_list>

// Until something assigns it, this is a null image, and showing it clears the target.
QImage NoScrPicture;

namespace {

// Screenshots come from anywhere (archives, the net); a file is decoded only
// when its header names a sane size, and the decoder may not allocate more.
constexpr int kMaxSide = 8192;
// QImageReader counts this limit in megabytes; a read that needs more fails instead of allocating.
constexpr int kAllocationLimitMB = 64;

// Decodes an image file, accepting only the given formats. With `forced` the
// reader tries that format alone; otherwise it decides from the content.
QImage decodePicture(const QString& winPath, const QByteArray& forced, std::initializer_list<const char*> accepted)
{
    const auto native = plat::toNative(winPath);
    if (!native || !plat::isOrdinaryFile(*native))
        return QImage();
    QImageReader reader(plat::fromFsPath(*native), forced);
    reader.setAllocationLimit(kAllocationLimitMB);
    // An empty `forced` means no format hint, so the content alone decides. A forced format also
    // turns auto-detection off, so only that decoder is tried.
    if (forced.isEmpty())
        reader.setDecideFormatFromContent(true);
    else
        reader.setAutoDetectImageFormat(false);
    // format() is read from the file's header and lower-cased before the match, so a reader answer
    // of "JPEG" matches "jpeg".
    const QByteArray format = reader.format().toLower();
    bool known = false;
    for (const char* f : accepted)
        known = known || format == f;
    if (!known)
        return QImage();
    const QSize size = reader.size();
    // The size comes from the header before any pixels are decoded. An 8193x10 image is refused,
    // and so is a format that reports no size.
    if (!size.isValid() || size.isEmpty() || size.width() > kMaxSide || size.height() > kMaxSide)
        return QImage();
    QImage image;
    if (!reader.read(&image))
        return QImage();
    return image;
}

bool showFallback(ScrTarget& target, int fallbackFlag)
{
    // Any flag other than 1 only clears the target.
    if (fallbackFlag == 1)
        ShowScrDefault(target);
    else
        target.setPicture(QImage());
    // It always returns false, so callers can return its result as their own failure.
    return false;
}

} // namespace

bool LoadPngPicture(ScrTarget& target, const QString& path)
{
    const QImage image = decodePicture(path, QByteArrayLiteral("png"), {"png"});
    if (image.isNull())
        return false;
    target.setPicture(image);
    return true;
}

bool LoadScrPicture(ScrTarget& target, const QString& path, int fallbackFlag)
{
    // Clearing first means a failure with flag 0 leaves no picture from a previous call.
    target.setPicture(QImage());
    const QString file = plat::trimBlanks(path);
    if (file.isEmpty() || !IsSafePath(file, PathFile, 1))
        return showFallback(target, fallbackFlag);
    const QString ext = GetExt(file);
    const bool png = ext == QLatin1String("PNG");
    if (!png && ext != QLatin1String("JPG") && ext != QLatin1String("BMP"))
        return showFallback(target, fallbackFlag);
    if (DirEx(file).isEmpty())
        return showFallback(target, fallbackFlag);

    // A GIF is never shown, whatever its name says.
    const auto head = plat::readFile(file, 3);
    // The first three bytes are upper-cased, so "gif" is caught too; a file that cannot be read
    // also falls back.
    if (!head || head->toUpper() == QByteArrayLiteral("GIF"))
        return showFallback(target, fallbackFlag);

    if (png) {
        if (!LoadPngPicture(target, file))
            return showFallback(target, fallbackFlag);
        return true;
    }
    const QImage image = decodePicture(file, QByteArray(), {"jpeg", "jpg", "bmp"});
    if (image.isNull())
        return showFallback(target, fallbackFlag);
    target.setPicture(image);
    return true;
}

void ShowScrDefault(ScrTarget& target)
{
    if (Cfg.DefScrFlag != 1) {
        target.setPicture(NoScrPicture);
        return;
    }
    // Flag 0 keeps a failing default from calling back into this function; NoScrPicture covers
    // that case instead.
    if (!LoadScrPicture(target, plat::trimBlanks(Cfg.DefScrPath.str()), 0))
        target.setPicture(NoScrPicture);
}
