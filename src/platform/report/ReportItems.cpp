#include "platform/report/ReportItems.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cmath>
#include <climits>
#include <cstring>
#include <zlib.h>

namespace {

// The packed form, item after item:
//   kind byte   kind (bits 0-1), align (2-3), role (4-5), headerRow (6), edges other than
//               the item before's follow (7).
//               Align bits 3 mark a special byte: kind bits 0 start a new run (the item after
//               it is told apart from a blank item), 1 an item whose kind, align or role needs
//               a whole byte (they follow with headerRow and edges).
//   edges       when flagged
//   field byte  font follows (bit 0); table (1-2) and row (3-4): same as before, -1, one more
//               than before, or a number follows; text (5-7), see TextCode
//   rect byte   x, y, width, height, two bits each, see the predictions in Run
//   then the font, table and row numbers, the rect's numbers and the text, as flagged.
// Numbers are LEB128 of their zigzag form; a double that is no whole number is its 8 bytes.
constexpr unsigned char Special = 3u << 2;
constexpr unsigned char NewRun = Special | 0;
constexpr unsigned char WholeBytes = Special | 1;

enum NumberCode : unsigned { Same = 0, MinusOne = 1, Next = 2, Written = 3 };
enum TextCode : unsigned { NullText = 0, Latin1Text = 1, Utf16Text = 2, RecentText = 3, EmptyText = 4 };
enum DoubleCode : unsigned { First = 0, Second = 1, WholeNumber = 2, Bits = 3 };

constexpr std::size_t RecentTexts = 8;

bool same(double a, double b)
{
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

std::uint64_t zigzag(std::int64_t v)
{
    return (std::uint64_t(v) << 1) ^ std::uint64_t(v >> 63);
}

std::int64_t unzigzag(std::uint64_t v)
{
    return std::int64_t(v >> 1) ^ -std::int64_t(v & 1);
}

// Whole numbers within the exact range of a double; not -0, whose sign would be lost.
bool wholeNumber(double v, std::int64_t& out)
{
    constexpr double Limit = 9007199254740992.0; // 2^53
    if (!(v >= -Limit && v <= Limit))
        return false;
    const auto n = std::int64_t(v);
    if (double(n) != v || (n == 0 && std::signbit(v)))
        return false;
    out = n;
    return true;
}

// What the encoder and the decoder both know before an item: the item before it, the start of
// its row and the last texts.
struct Run
{
    ReportItem previous;
    double rowX = 0;
    double rowWidth = 0;
    double rowHeight = 0;
    std::array<QString, RecentTexts> recent;
    std::size_t nextRecent = 0;

    // The two guesses of each of x, y, width and height.
    std::array<double, 2> guesses(int part) const
    {
        const QRectF& r = previous.rect;
        switch (part) {
        case 0: return {r.x() + r.width(), rowX};  // right of the item before; the row's start
        case 1: return {r.y(), r.y() + r.height()}; // beside the item before; below it
        case 2: return {r.width(), rowWidth};
        default: return {r.height(), rowHeight};
        }
    }

    void remember(const QString& text)
    {
        recent[nextRecent] = text;
        nextRecent = (nextRecent + 1) % RecentTexts;
    }

    // After each item: x not right of the item before starts a row.
    void advance(const ReportItem& item, bool startsRow)
    {
        if (startsRow) {
            rowX = item.rect.x();
            rowWidth = item.rect.width();
            rowHeight = item.rect.height();
        }
        previous = item;
    }
};

unsigned numberCode(int value, int before)
{
    if (value == before)
        return Same;
    if (value == -1)
        return MinusOne;
    if (std::int64_t(value) == std::int64_t(before) + 1)
        return Next;
    return Written;
}

int fromCode(unsigned code, int before)
{
    switch (code) {
    case Same: return before;
    case MinusOne: return -1;
    default: return int(std::int64_t(before) + 1);
    }
}

class Writer
{
public:
    explicit Writer(std::vector<char>& out) : m_out(out) {}

    void newRun()
    {
        m_out.push_back(char(NewRun));
        m_run = Run();
    }

    void item(const ReportItem& item)
    {
        Run& run = m_run;
        const bool compact = item.kind <= 3 && item.align <= 2 && item.role <= 3;
        if (compact) {
            m_out.push_back(char(item.kind | item.align << 2 | item.role << 4 | (item.headerRow ? 1 << 6 : 0)
                              | (item.edges != run.previous.edges ? 1 << 7 : 0)));
            if (item.edges != run.previous.edges)
                m_out.push_back(char(item.edges));
        } else {
            m_out.push_back(char(WholeBytes));
            m_out.push_back(char(item.kind));
            m_out.push_back(char(item.align));
            m_out.push_back(char(item.role));
            m_out.push_back(char(item.headerRow ? 1 : 0));
            m_out.push_back(char(item.edges));
        }

        const bool font = item.font != run.previous.font;
        const unsigned table = numberCode(item.table, run.previous.table);
        const unsigned row = numberCode(item.row, run.previous.row);
        unsigned text = Latin1Text;
        std::size_t recent = 0;
        if (item.text.isNull()) {
            text = NullText;
        } else if (item.text.isEmpty()) {
            text = EmptyText;
        } else {
            for (; recent < RecentTexts && run.recent[recent] != item.text; ++recent) {
            }
            if (recent < RecentTexts)
                text = RecentText;
            else if (!latin1(item.text))
                text = Utf16Text;
        }
        m_out.push_back(char((font ? 1 : 0) | table << 1 | row << 3 | text << 5));

        const double values[4] = {item.rect.x(), item.rect.y(), item.rect.width(), item.rect.height()};
        unsigned codes[4];
        std::int64_t whole[4] = {};
        unsigned char rectByte = 0;
        for (int i = 0; i < 4; ++i) {
            const std::array<double, 2> g = run.guesses(i);
            if (same(values[i], g[0]))
                codes[i] = First;
            else if (same(values[i], g[1]))
                codes[i] = Second;
            else if (wholeNumber(values[i], whole[i]))
                codes[i] = WholeNumber;
            else
                codes[i] = Bits;
            rectByte = static_cast<unsigned char>(rectByte | codes[i] << (2 * i));
        }
        m_out.push_back(char(rectByte));

        if (font)
            number(zigzag(item.font));
        if (table == Written)
            number(zigzag(item.table));
        if (row == Written)
            number(zigzag(item.row));
        for (int i = 0; i < 4; ++i) {
            if (codes[i] == WholeNumber) {
                number(zigzag(whole[i]));
            } else if (codes[i] == Bits) {
                const std::uint64_t bits = std::bit_cast<std::uint64_t>(values[i]);
                for (int b = 0; b < 8; ++b)
                    m_out.push_back(char(bits >> (8 * b)));
            }
        }
        switch (text) {
        case RecentText: m_out.push_back(char(recent)); break;
        case Latin1Text:
            number(std::uint64_t(item.text.size()));
            for (const QChar c : item.text)
                m_out.push_back(char(c.unicode()));
            run.remember(item.text);
            break;
        case Utf16Text:
            number(std::uint64_t(item.text.size()));
            for (const QChar c : item.text) {
                m_out.push_back(char(c.unicode() & 0xff));
                m_out.push_back(char(c.unicode() >> 8));
            }
            run.remember(item.text);
            break;
        default: break;
        }
        run.advance(item, codes[0] != First);
    }

private:
    static bool latin1(const QString& text)
    {
        for (const QChar c : text)
            if (c.unicode() > 0xff)
                return false;
        return true;
    }

    void number(std::uint64_t v)
    {
        while (v >= 0x80) {
            m_out.push_back(char(v | 0x80));
            v >>= 7;
        }
        m_out.push_back(char(v));
    }

    std::vector<char>& m_out;
    Run m_run;
};

class Reader
{
public:
    Reader(const char* bytes, std::size_t size)
        : m_p(reinterpret_cast<const unsigned char*>(bytes)), m_end(m_p + size)
    {
    }

    bool atEnd() const { return m_p >= m_end; }

    // False at the end or on bytes that are not a packed item.
    bool item(ReportItem& item)
    {
        unsigned char head = byte();
        if (head == NewRun) {
            m_run = Run();
            head = byte();
        }
        if (!m_ok)
            return false;
        item = ReportItem();
        if ((head & Special) != Special) {
            item.kind = head & 3;
            item.align = (head >> 2) & 3;
            item.role = (head >> 4) & 3;
            item.headerRow = (head >> 6) & 1;
            item.edges = (head & 0x80) ? byte() : m_run.previous.edges;
        } else if (head == WholeBytes) {
            item.kind = byte();
            item.align = byte();
            item.role = byte();
            item.headerRow = byte() != 0;
            item.edges = byte();
        } else {
            return false;
        }
        Run& run = m_run;
        const unsigned fields = byte();
        const unsigned rectByte = byte();
        item.font = (fields & 1) ? int(unzigzag(number())) : run.previous.font;
        const unsigned table = (fields >> 1) & 3;
        const unsigned row = (fields >> 3) & 3;
        item.table = table == Written ? int(unzigzag(number())) : fromCode(table, run.previous.table);
        item.row = row == Written ? int(unzigzag(number())) : fromCode(row, run.previous.row);
        double values[4];
        for (int i = 0; i < 4; ++i) {
            const unsigned code = (rectByte >> (2 * i)) & 3;
            if (code == First || code == Second) {
                values[i] = run.guesses(i)[code];
            } else if (code == WholeNumber) {
                values[i] = double(unzigzag(number()));
            } else {
                std::uint64_t bits = 0;
                for (int b = 0; b < 8; ++b)
                    bits |= std::uint64_t(byte()) << (8 * b);
                values[i] = std::bit_cast<double>(bits);
            }
        }
        item.rect = QRectF(values[0], values[1], values[2], values[3]);
        switch (fields >> 5) {
        case NullText: break;
        case EmptyText: item.text = QString::fromLatin1("", 0); break;
        case RecentText: {
            const unsigned recent = byte();
            if (recent >= RecentTexts)
                return false;
            item.text = run.recent[recent];
            break;
        }
        case Latin1Text: {
            const std::uint64_t n = number();
            if (!m_ok || n > std::uint64_t(m_end - m_p))
                return false;
            item.text = QString::fromLatin1(reinterpret_cast<const char*>(m_p), qsizetype(n));
            m_p += n;
            run.remember(item.text);
            break;
        }
        case Utf16Text: {
            const std::uint64_t n = number();
            if (!m_ok || n > std::uint64_t(m_end - m_p) / 2)
                return false;
            QString text(qsizetype(n), Qt::Uninitialized);
            for (qsizetype i = 0; i < qsizetype(n); ++i, m_p += 2)
                text[i] = QChar(char16_t(m_p[0] | m_p[1] << 8));
            item.text = text;
            run.remember(item.text);
            break;
        }
        default: return false;
        }
        run.advance(item, ((rectByte & 3) != First));
        return m_ok;
    }

private:
    unsigned char byte()
    {
        if (m_p >= m_end) {
            m_ok = false;
            return 0;
        }
        return *m_p++;
    }

    std::uint64_t number()
    {
        std::uint64_t v = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            const unsigned char b = byte();
            v |= std::uint64_t(b & 0x7f) << shift;
            if (!(b & 0x80))
                return v;
        }
        m_ok = false;
        return v;
    }

    const unsigned char* m_p;
    const unsigned char* m_end;
    bool m_ok = true;
    Run m_run;
};

} // namespace

namespace {

// Packing writes here first: the packed form then takes one allocation of its own size.
std::vector<char>& packBuffer()
{
    static thread_local std::vector<char> buffer;
    buffer.clear();
    return buffer;
}

// The packed bytes are deflated as well, at zlib's fastest level: a page of a long report
// repeats itself row by row, and takes a sixth of the room for some ten microseconds. Each
// thread keeps its streams and buffers: zlib's state is a quarter of a megabyte, which made
// and dropped for every page would cost more than the deflating.
class Zlib
{
public:
    Zlib()
    {
        m_deflating = deflateInit(&m_deflate, Z_BEST_SPEED) == Z_OK;
        m_inflating = inflateInit(&m_inflate) == Z_OK;
    }
    ~Zlib()
    {
        if (m_deflating)
            deflateEnd(&m_deflate);
        if (m_inflating)
            inflateEnd(&m_inflate);
    }
    Zlib(const Zlib&) = delete;
    Zlib& operator=(const Zlib&) = delete;

    static Zlib& current()
    {
        static thread_local Zlib zlib;
        return zlib;
    }

    // False when deflating fails or saves nothing.
    bool deflate(const std::vector<char>& raw, QByteArray& out)
    {
        if (!m_deflating || raw.size() >= UINT_MAX / 2 || deflateReset(&m_deflate) != Z_OK)
            return false;
        const uLong bound = deflateBound(&m_deflate, uLong(raw.size()));
        if (m_buffer.size() < bound)
            m_buffer.resize(bound);
        m_deflate.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(raw.data()));
        m_deflate.avail_in = uInt(raw.size());
        m_deflate.next_out = m_buffer.data();
        m_deflate.avail_out = uInt(bound);
        if (::deflate(&m_deflate, Z_FINISH) != Z_STREAM_END)
            return false;
        const std::size_t size = bound - m_deflate.avail_out;
        if (size >= raw.size())
            return false;
        out = QByteArray(reinterpret_cast<const char*>(m_buffer.data()), qsizetype(size));
        return true;
    }

    // The deflated bytes, inflated to their size, then the added bytes; null on damage.
    const char* inflate(const QByteArray& deflated, std::size_t size, const QByteArray& added)
    {
        const std::size_t whole = size + std::size_t(added.size());
        if (m_inflated.size() < whole)
            m_inflated.resize(whole);
        if (!m_inflating || inflateReset(&m_inflate) != Z_OK)
            return nullptr;
        m_inflate.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(deflated.constData()));
        m_inflate.avail_in = uInt(deflated.size());
        m_inflate.next_out = reinterpret_cast<Bytef*>(m_inflated.data());
        m_inflate.avail_out = uInt(size);
        if (::inflate(&m_inflate, Z_FINISH) != Z_STREAM_END || m_inflate.avail_out != 0)
            return nullptr;
        std::memcpy(m_inflated.data() + size, added.constData(), std::size_t(added.size()));
        return m_inflated.data();
    }

    // The raw bytes followed by the added ones.
    const char* join(const QByteArray& raw, const QByteArray& added)
    {
        const std::size_t whole = std::size_t(raw.size() + added.size());
        if (m_inflated.size() < whole)
            m_inflated.resize(whole);
        std::memcpy(m_inflated.data(), raw.constData(), std::size_t(raw.size()));
        std::memcpy(m_inflated.data() + raw.size(), added.constData(), std::size_t(added.size()));
        return m_inflated.data();
    }

private:
    z_stream m_deflate{};
    z_stream m_inflate{};
    bool m_deflating = false;
    bool m_inflating = false;
    std::vector<Bytef> m_buffer;
    std::vector<char> m_inflated;
};

} // namespace

void ReportItems::push_back(ReportItem item)
{
    m_unpackedValid = false;
    ++m_count;
    if (!m_packedForm) {
        m_items.push_back(std::move(item));
        return;
    }
    // An item added to a packed page starts a run of its own, after the deflated ones: what it
    // is told apart from need not be unpacked.
    std::vector<char>& bytes = packBuffer();
    Writer writer(bytes);
    writer.newRun();
    writer.item(item);
    m_added.append(bytes.data(), qsizetype(bytes.size()));
}

void ReportItems::clear()
{
    m_items.clear();
    m_packed.clear();
    m_added.clear();
    m_packedSize = 0;
    m_deflated = false;
    m_count = 0;
    m_packedForm = false;
    m_unpacked.clear();
    m_unpackedValid = false;
}

ReportItem& ReportItems::edit(std::size_t index)
{
    if (m_packedForm) {
        std::vector<ReportItem> items;
        unpackInto(items);
        m_items = std::move(items);
        m_packed.clear();
        m_added.clear();
        m_packedSize = 0;
        m_deflated = false;
        m_packedForm = false;
    }
    m_unpacked.clear();
    m_unpackedValid = false;
    return m_items.at(index);
}

std::vector<ReportItem> ReportItems::pack(bool deflate)
{
    if (m_packedForm)
        return {};
    std::vector<char>& bytes = packBuffer();
    Writer writer(bytes);
    for (const ReportItem& item : m_items)
        writer.item(item);
    m_packedSize = bytes.size();
    m_deflated = deflate && Zlib::current().deflate(bytes, m_packed);
    if (!m_deflated)
        m_packed = QByteArray(bytes.data(), qsizetype(bytes.size()));
    m_added.clear();
    m_packedForm = true;
    m_unpacked.clear();
    m_unpackedValid = false;
    std::vector<ReportItem> room = std::move(m_items);
    room.clear();
    m_items = {};
    return room;
}

void ReportItems::reuse(std::vector<ReportItem>&& room)
{
    if (m_count != 0 || m_packedForm)
        return;
    m_items = std::move(room);
    m_items.clear();
}

std::size_t ReportItems::storedBytes() const
{
    if (m_packedForm)
        return std::size_t(m_packed.size() + m_added.size());
    std::size_t bytes = m_items.capacity() * sizeof(ReportItem);
    for (const ReportItem& item : m_items)
        bytes += std::size_t(item.text.capacity()) * sizeof(QChar);
    return bytes;
}

const std::vector<ReportItem>& ReportItems::read(std::vector<ReportItem>& buffer) const
{
    if (!m_packedForm)
        return m_items;
    unpackInto(buffer);
    return buffer;
}

const std::vector<ReportItem>& ReportItems::items() const
{
    if (!m_packedForm)
        return m_items;
    if (!m_unpackedValid) {
        unpackInto(m_unpacked);
        m_unpackedValid = true;
    }
    return m_unpacked;
}

void ReportItems::unpackInto(std::vector<ReportItem>& out) const
{
    out.clear();
    out.reserve(m_count);
    const char* bytes = m_packed.constData();
    std::size_t size = std::size_t(m_packed.size());
    if (m_deflated) {
        bytes = Zlib::current().inflate(m_packed, m_packedSize, m_added);
        size = m_packedSize + std::size_t(m_added.size());
    } else if (!m_added.isEmpty()) {
        bytes = Zlib::current().join(m_packed, m_added);
        size += std::size_t(m_added.size());
    }
    if (!bytes)
        return;
    Reader reader(bytes, size);
    ReportItem item;
    while (out.size() < m_count && reader.item(item))
        out.push_back(std::move(item));
}

bool ReportItems::operator==(const ReportItems& other) const
{
    if (m_count != other.m_count)
        return false;
    std::vector<ReportItem> a, b;
    return read(a) == other.read(b);
}
