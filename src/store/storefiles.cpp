/*
 * Builds the Latin-1 header that a store file begins with.
 */
#include "store/storefiles.h"

QByteArray VersionHeader(const QString& fileName, const QString& version)
{
    return (fileName + QStringLiteral(" Version ") + version).toLatin1();
}
