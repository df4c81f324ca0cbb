#pragma once

#include "platform/report/ReportItem.h"

#include <QByteArray>
#include <cstddef>
#include <vector>

// The items of one page, in drawing order, read as a vector of ReportItem is read.
//
// The page being laid out keeps its items as they are. A page done with is packed: each item is
// written as what sets it apart from the one before it (the cells of a row share their top,
// height and font, and each starts where the one before ends), a text in Latin-1 where it can
// be, one of the last texts by its place, and the whole deflated where asked. A deflated page of
// a long report then takes a kilobyte instead of a hundred, and a report of tens of thousands of
// pages fits in memory. Unpacking gives back every item exactly as it went in, each number to the bit and
// each text to the letter; an item added to a packed page is packed as it comes.
//
// Reading a packed page through begin(), end() or [] unpacks it once and keeps the items until
// the page changes, so a reference stays valid as long as it would in a vector. Whoever reads
// every page (painter, HTML writer, document file) uses read() with a buffer of its own
// instead, and nothing stays unpacked. A page is read and changed on one thread.
class ReportItems
{
public:
    using value_type = ReportItem;
    using size_type = std::size_t;
    using const_iterator = const ReportItem*;
    using iterator = const ReportItem*;

    ReportItems() = default;

    std::size_t size() const { return m_count; }
    bool empty() const { return m_count == 0; }
    const ReportItem* begin() const { return items().data(); }
    const ReportItem* end() const { return items().data() + items().size(); }
    const ReportItem& operator[](std::size_t index) const { return items()[index]; }
    // Throws std::out_of_range beyond the last item.
    const ReportItem& at(std::size_t index) const { return items().at(index); }
    const ReportItem& front() const { return items().front(); }
    const ReportItem& back() const { return items().back(); }

    void push_back(ReportItem item);
    void clear();
    // The item to change in place; a packed page is unpacked for it until pack() is called.
    ReportItem& edit(std::size_t index);

    // Packs the items; the emptied list keeps its room and is given back, for the next page.
    // Deflating takes a page to a sixth of its packed room, for more time than laying it out.
    std::vector<ReportItem> pack(bool deflate = true);
    // Takes a list's room for the items of this empty page.
    void reuse(std::vector<ReportItem>&& room);
    bool isPacked() const { return m_packedForm; }
    // Bytes the items take: the packed form, or the items as they are kept.
    std::size_t storedBytes() const;

    // The items: those kept as they are, or a packed page unpacked into buffer.
    const std::vector<ReportItem>& read(std::vector<ReportItem>& buffer) const;

    bool operator==(const ReportItems& other) const;

private:
    const std::vector<ReportItem>& items() const;
    void unpackInto(std::vector<ReportItem>& out) const;

    std::vector<ReportItem> m_items; // the open page's items
    QByteArray m_packed;      // the items packed, deflated when that made them smaller
    std::size_t m_packedSize = 0; // before deflating
    bool m_deflated = false;
    QByteArray m_added;       // items added after packing, packed, each a run of its own
    std::size_t m_count = 0;
    bool m_packedForm = false;
    mutable std::vector<ReportItem> m_unpacked;
    mutable bool m_unpackedValid = false;
};
