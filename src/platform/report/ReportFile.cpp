/*
 * Saves and loads a ReportDocument as bytes. toBytes writes a signature, the format version, a
 * CRC-32 of the payload and then the payload, which payloadOf streams as fonts, PNG-encoded
 * pictures and each page's items. fromStream reads these back in the same order and checks the
 * signature, version and checksum before readPayload rebuilds the model. The rebuilt model
 * replaces the caller's document only on success. save writes through WholeFile, and load streams
 * from the opened file.
 */
#include "platform/report/ReportFile.h"

#include "platform/core/WholeFile.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDataStream>
#include <QFile>
#include <cmath>
#include <zlib.h>

namespace {

const QByteArray Signature = QByteArrayLiteral("VPREPORTDOC\x1a");
// Fixed so that doubles, QString and QRectF are encoded the same way whichever Qt runs the
// program; writer and reader must agree on it.
constexpr QDataStream::Version StreamVersion = QDataStream::Qt_6_4;
// Refuse absurd counts before reading them, so a forged header cannot exhaust memory.
constexpr quint32 MaxCount = 50'000'000;
// Lengths beyond any paper (a million twips is some 17 metres) mean a forged or damaged file.
constexpr double MaxLength = 1e6;

bool sane(double v)
{
    return std::isfinite(v) && std::abs(v) <= MaxLength;
}

QString tr(const char* text)
{
    return QCoreApplication::translate("ReportFile", text);
}

quint32 checksum(const QByteArray& bytes)
{
    // zlib's CRC-32, started from the value crc32 returns for no data.
    return quint32(crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(bytes.constData()), uInt(bytes.size())));
}

QByteArray payloadOf(const ReportDocument& doc)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(StreamVersion);
    // The order is fonts, then pictures, then pages, each preceded by its count; readPayload reads
    // them back in exactly this order.
    out << quint32(doc.fonts.size());
    for (const ReportFont& f : doc.fonts)
        out << f.name << f.size << f.bold;
    out << quint32(doc.pictures.size());
    for (const QImage& picture : doc.pictures) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "PNG");
        out << png;
    }
    out << quint32(doc.pages.size());
    std::vector<ReportItem> buffer;
    for (const ReportPage& page : doc.pages) {
        out << page.width << page.height << quint32(page.items.size());
        for (const ReportItem& item : page.items.read(buffer)) {
            // Enum fields go out as single bytes and indices as qint32, so the stream layout does
            // not depend on ReportItem's declared field types.
            out << quint8(item.kind) << quint8(item.align) << quint8(item.edges) << quint8(item.role)
                << item.headerRow << qint32(item.font) << qint32(item.table) << qint32(item.row) << item.rect
                << item.text;
        }
    }
    return bytes;
}

bool readPayload(const QByteArray& bytes, ReportDocument& doc)
{
    QDataStream in(bytes);
    in.setVersion(StreamVersion);
    // Reads a count and also refuses one above MaxCount, so a forged count cannot drive the loops
    // below through billions of iterations or grow vectors without bound.
    auto readCount = [&in](quint32& n) {
        in >> n;
        return in.status() == QDataStream::Ok && n <= MaxCount;
    };
    quint32 n = 0;
    if (!readCount(n))
        return false;
    for (quint32 i = 0; i < n; ++i) {
        ReportFont f;
        in >> f.name >> f.size >> f.bold;
        // Font sizes must be finite and within (0, 1000]; a size of 0 or NaN marks the file as
        // damaged.
        if (in.status() != QDataStream::Ok || !std::isfinite(f.size) || f.size <= 0 || f.size > 1000)
            return false;
        doc.fonts.push_back(f);
    }
    if (!readCount(n))
        return false;
    for (quint32 i = 0; i < n; ++i) {
        QByteArray png;
        in >> png;
        QImage picture;
        if (in.status() != QDataStream::Ok || !picture.loadFromData(png, "PNG"))
            return false;
        doc.pictures.push_back(picture.convertToFormat(QImage::Format_ARGB32));
    }
    if (!readCount(n))
        return false;
    for (quint32 p = 0; p < n; ++p) {
        ReportPage page;
        quint32 count = 0;
        in >> page.width >> page.height;
        if (!readCount(count) || !sane(page.width) || !sane(page.height) || page.width <= 0 || page.height <= 0)
            return false;
        for (quint32 i = 0; i < count; ++i) {
            ReportItem item;
            quint8 kind, align, edges, role;
            qint32 font, table, row;
            in >> kind >> align >> edges >> role >> item.headerRow >> font >> table >> row >> item.rect >> item.text;
            // The enum bytes are checked against their largest values (Picture, AlignRight,
            // PageFooter), and the rect's four numbers are checked with sane, before anything is
            // stored.
            if (in.status() != QDataStream::Ok || kind > ReportItem::Picture || align > ReportItem::AlignRight
                || role > ReportItem::PageFooter || !sane(item.rect.x()) || !sane(item.rect.y())
                || !sane(item.rect.width()) || !sane(item.rect.height()))
                return false;
            // A picture item's font field indexes the pictures and every other item's indexes the
            // fonts; lines are not checked. With 2 pictures, a Picture item with font 2 is
            // refused.
            const std::size_t limit = kind == ReportItem::Picture ? doc.pictures.size() : doc.fonts.size();
            if (kind != ReportItem::Line && (font < 0 || std::size_t(font) >= limit))
                return false;
            item.kind = kind;
            item.align = align;
            item.edges = edges;
            item.role = role;
            item.font = font;
            item.table = table;
            item.row = row;
            page.items.push_back(std::move(item));
        }
        // Each page is packed as soon as all its items are in, so a long document is held in
        // compact form.
        page.items.pack();
        doc.pages.push_back(std::move(page));
    }
    // Bytes left after the last page make the payload invalid.
    return in.atEnd();
}

// Reads the document from where the stream stands; the payload is the only copy of the file
// held, so a long saved report does not need its size three times over.
bool fromStream(QDataStream& in, ReportDocument& document, QString* error)
{
    auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    in.setVersion(StreamVersion);
    // Read raw rather than through operator>>, because toBytes writes the signature with
    // writeRawData and no length prefix.
    QByteArray signature(Signature.size(), Qt::Uninitialized);
    if (in.readRawData(signature.data(), int(signature.size())) != signature.size() || signature != Signature)
        return fail(tr("This file is not a report document of this program."));
    quint32 version = 0, sum = 0;
    QByteArray payload;
    in >> version;
    if (in.status() != QDataStream::Ok)
        return fail(tr("The report document is damaged."));
    // Version 0 is never written; a version above ReportFile::Version comes from a newer writer.
    if (version == 0 || version > ReportFile::Version)
        return fail(tr("The report document was written by a later version of this program."));
    in >> sum >> payload;
    // The payload must be the last thing in the stream, and its CRC must match before any of its
    // content is parsed.
    if (in.status() != QDataStream::Ok || !in.atEnd() || checksum(payload) != sum)
        return fail(tr("The report document is damaged."));
    // Parsed into a fresh document so that a failure part-way leaves the caller's document
    // untouched.
    ReportDocument loaded;
    if (!readPayload(payload, loaded))
        return fail(tr("The report document is damaged."));
    document = std::move(loaded);
    return true;
}

} // namespace

namespace ReportFile {

QByteArray toBytes(const ReportDocument& document)
{
    const QByteArray payload = payloadOf(document);
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(StreamVersion);
    out.writeRawData(Signature.constData(), int(Signature.size()));
    // Version, then checksum, then the payload with QDataStream's length prefix, in the order
    // fromStream reads them.
    out << Version << checksum(payload) << payload;
    return bytes;
}

bool fromBytes(const QByteArray& bytes, ReportDocument& document, QString* error)
{
    QDataStream in(bytes);
    return fromStream(in, document, error);
}

bool save(const ReportDocument& document, const QString& file, QString* error)
{
    QString reason;
    // Saved reports hold the congregation's figures: WholeFile makes them readable by their
    // owner only, like the database file.
    if (!WholeFile::Write(file, toBytes(document), reason)) {
        if (error)
            *error = tr("The report document could not be written to %1.").arg(file) + u'\n' + reason;
        return false;
    }
    return true;
}

bool load(const QString& file, ReportDocument& document, QString* error)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) {
        if (error)
            *error = tr("The report document %1 could not be opened.").arg(file);
        return false;
    }
    QDataStream stream(&in);
    return fromStream(stream, document, error);
}

} // namespace ReportFile
