#include "platform/kits/XlsWorkbook.h"

#include "platform/sys/FileBytes.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <unordered_map>

namespace kits {

namespace {

constexpr std::uint32_t kCfbFreeSector = 0xFFFFFFFF;
constexpr std::uint32_t kCfbEndOfChain = 0xFFFFFFFE;
constexpr std::uint32_t kCfbFatSector = 0xFFFFFFFD;
constexpr std::uint32_t kCfbDifatSector = 0xFFFFFFFC;
constexpr std::size_t kCfbSector = 512;
constexpr std::size_t kCfbMiniCutoff = 4096;
constexpr std::size_t kCfbHeaderDifat = 109;
constexpr std::uint16_t kXlsCellXf = 15;

void XlsPut16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}
// Byte by byte: GCC's optimiser warns (wrongly) on inserting short lists into a vector.
void XlsPutBytes(std::vector<std::uint8_t>& out, std::initializer_list<std::uint8_t> bytes) {
    for (std::uint8_t b : bytes) out.push_back(b);
}
void XlsPutZeros(std::vector<std::uint8_t>& out, std::size_t count) { out.resize(out.size() + count, 0); }
void XlsPut32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    XlsPut16(out, v & 0xFFFF);
    XlsPut16(out, v >> 16);
}
void XlsSet32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF);
}

// One record: type, length, body.
void XlsRecord(std::vector<std::uint8_t>& out, std::uint16_t type, const std::vector<std::uint8_t>& body) {
    XlsPut16(out, type);
    XlsPut16(out, static_cast<std::uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
}

std::vector<std::uint8_t> XlsBof(std::uint16_t kind) {
    std::vector<std::uint8_t> b;
    XlsPut16(b, 0x0600);
    XlsPut16(b, kind);
    XlsPut16(b, 0x0DBB);
    XlsPut16(b, 0x07CC);
    XlsPut32(b, 0);
    XlsPut32(b, 0x00000006);
    return b;
}

void XlsUtf16(std::vector<std::uint8_t>& out, const std::u16string& text) {
    for (char16_t c : text) XlsPut16(out, c);
}

void XlsGlobals(std::vector<std::uint8_t>& out) {
    XlsRecord(out, 0x0809, XlsBof(0x0005));
    XlsRecord(out, 0x0042, {0xB0, 0x04});  // code page 1200: UTF-16
    std::vector<std::uint8_t> window;      // WINDOW1: position, size, first tab
    for (std::uint32_t v : {0u, 0u, 0x3000u, 0x2000u, 0x38u, 0u, 0u, 1u, 0x258u}) XlsPut16(window, v);
    XlsRecord(out, 0x003D, window);
    // Four fonts (index 4 does not exist in the format), one default.
    for (int i = 0; i < 4; ++i) {
        std::vector<std::uint8_t> font;
        for (std::uint32_t v : {200u, 0u, 0x7FFFu, 400u, 0u}) XlsPut16(font, v);
        XlsPutBytes(font, {0, 0, 0, 0});
        const std::u16string face = u"Arial";
        font.push_back(static_cast<std::uint8_t>(face.size()));
        font.push_back(1);
        XlsUtf16(font, face);
        XlsRecord(out, 0x0031, font);
    }
    // Fifteen style formats, then the one cell format every cell uses.
    for (int i = 0; i < 16; ++i) {
        std::vector<std::uint8_t> xf;
        XlsPut16(xf, 0);                            // font
        XlsPut16(xf, 0);                            // number format: General
        XlsPut16(xf, i < 15 ? 0xFFF5u : 0x0001u);   // style (parent none) or cell (parent 0), locked
        XlsPutBytes(xf, {0x20, 0x00, 0x00, static_cast<std::uint8_t>(i < 15 ? 0xF4 : 0x00)});
        XlsPutZeros(xf, 8);
        XlsPut16(xf, 0x20C0);
        XlsRecord(out, 0x00E0, xf);
    }
    std::vector<std::uint8_t> style;  // the Normal style
    XlsPut16(style, 0x8000);
    XlsPutBytes(style, {0x00, 0xFF});
    XlsRecord(out, 0x0293, style);
}

// The largest body of a record; what goes beyond follows in CONTINUE records.
constexpr std::size_t kXlsRecordLimit = 8224;

struct XlsSharedText {
    std::uint32_t at = 0;      // the string's header in the stream
    std::uint16_t offset = 0;  // from the start of the record holding that header
};

bool XlsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }

// The shared-string table (SST, then EXTSST) of the given texts into the stream. A string's
// three-byte header never splits; its characters continue in a CONTINUE record that starts with
// the flags byte again, and a surrogate pair stays within one record, since readers decode each
// record's part on its own.
void XlsSharedStrings(std::vector<std::uint8_t>& out, std::size_t streamStart, const std::vector<const std::u16string*>& texts,
                      std::uint32_t references) {
    std::vector<XlsSharedText> placed;
    placed.reserve(texts.size());
    std::size_t recordStart = out.size();
    auto begin = [&out, &recordStart](std::uint16_t type) {
        recordStart = out.size();
        XlsPut16(out, type);
        XlsPut16(out, 0);
    };
    auto finish = [&out, &recordStart] {
        const std::size_t length = out.size() - recordStart - 4;
        out[recordStart + 2] = static_cast<std::uint8_t>(length & 0xFF);
        out[recordStart + 3] = static_cast<std::uint8_t>(length >> 8);
    };
    auto room = [&out, &recordStart] { return kXlsRecordLimit - (out.size() - recordStart - 4); };
    begin(0x00FC);
    XlsPut32(out, references);
    XlsPut32(out, static_cast<std::uint32_t>(texts.size()));
    for (const std::u16string* text : texts) {
        if (room() < 5) {  // the header and one character
            finish();
            begin(0x003C);
        }
        placed.push_back({static_cast<std::uint32_t>(out.size() - streamStart), static_cast<std::uint16_t>(out.size() - recordStart)});
        XlsPut16(out, static_cast<std::uint32_t>(text->size()));
        out.push_back(1);
        std::size_t done = 0;
        while (done < text->size()) {
            std::size_t take = std::min(text->size() - done, room() / 2);
            if (take < text->size() - done && take > 0 && XlsHighSurrogate((*text)[done + take - 1])) --take;
            for (std::size_t k = 0; k < take; ++k) XlsPut16(out, (*text)[done + k]);
            done += take;
            if (done < text->size()) {
                finish();
                begin(0x003C);
                out.push_back(1);
            }
        }
    }
    finish();
    // Where every eighth (or more) string starts, for readers that seek.
    const std::size_t perBucket = std::max<std::size_t>(8, (texts.size() + 127) / 128);
    std::vector<std::uint8_t> index;
    XlsPut16(index, static_cast<std::uint32_t>(perBucket));
    for (std::size_t i = 0; i < placed.size(); i += perBucket) {
        XlsPut32(index, placed[i].at);
        XlsPut16(index, placed[i].offset);
        XlsPut16(index, 0);
    }
    XlsRecord(out, 0x00FF, index);
}

// The compound file around the stream `file` holds from byte 512 on (the header's place, its
// content written here): the stream padded to whole sectors, then the directory, the
// allocation table and its extension sectors, appended in place.
void FinishCompoundFile(const std::u16string& streamName, std::vector<std::uint8_t>& file) {
    if (file.size() < kCfbSector + kCfbMiniCutoff) file.resize(kCfbSector + kCfbMiniCutoff, 0);
    const std::size_t streamSize = file.size() - kCfbSector;
    file.resize((file.size() + kCfbSector - 1) / kCfbSector * kCfbSector, 0);
    const std::size_t streamSectors = file.size() / kCfbSector - 1;
    // FAT sectors (128 entries each) and DIFAT sectors (127 FAT numbers each beyond the header's
    // 109) that cover every sector including themselves.
    std::size_t fatSectors = 1, difatSectors = 0;
    for (;;) {
        difatSectors = fatSectors > kCfbHeaderDifat ? (fatSectors - kCfbHeaderDifat + 126) / 127 : 0;
        const std::size_t total = streamSectors + 1 + fatSectors + difatSectors;
        if (total <= fatSectors * 128) break;
        ++fatSectors;
    }
    const std::size_t dirSector = streamSectors;
    const std::size_t firstFat = dirSector + 1;
    const std::size_t firstDifat = firstFat + fatSectors;
    file.reserve(file.size() + kCfbSector * (1 + fatSectors + difatSectors));

    // Header.
    std::vector<std::uint8_t> header;
    header.reserve(kCfbSector);
    XlsPutBytes(header, {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1});
    XlsPutZeros(header, 16);
    XlsPut16(header, 0x003E);
    XlsPut16(header, 0x0003);
    XlsPut16(header, 0xFFFE);
    XlsPut16(header, 9);
    XlsPut16(header, 6);
    XlsPutZeros(header, 6);
    XlsPut32(header, 0);  // directory sectors (0 for 512-byte sectors)
    XlsPut32(header, static_cast<std::uint32_t>(fatSectors));
    XlsPut32(header, static_cast<std::uint32_t>(dirSector));
    XlsPut32(header, 0);
    XlsPut32(header, kCfbMiniCutoff);
    XlsPut32(header, kCfbEndOfChain);
    XlsPut32(header, 0);
    XlsPut32(header, difatSectors > 0 ? static_cast<std::uint32_t>(firstDifat) : kCfbEndOfChain);
    XlsPut32(header, static_cast<std::uint32_t>(difatSectors));
    for (std::size_t i = 0; i < kCfbHeaderDifat; ++i)
        XlsPut32(header, i < fatSectors ? static_cast<std::uint32_t>(firstFat + i) : kCfbFreeSector);
    std::copy(header.begin(), header.end(), file.begin());

    // Directory: the root, the stream, two unused entries.
    auto entry = [&file](const std::u16string& name, std::uint8_t type, std::uint32_t child, std::uint32_t start,
                         std::uint32_t size) {
        const std::size_t at = file.size();
        XlsUtf16(file, name);
        file.resize(at + 64, 0);
        XlsPut16(file, name.empty() ? 0u : static_cast<std::uint32_t>((name.size() + 1) * 2));
        file.push_back(type);
        file.push_back(1);  // black
        XlsPut32(file, kCfbFreeSector);
        XlsPut32(file, kCfbFreeSector);
        XlsPut32(file, child);
        XlsPutZeros(file, 16 + 4 + 16);
        XlsPut32(file, start);
        XlsPut32(file, size);
        XlsPut32(file, 0);
    };
    entry(u"Root Entry", 5, 1, kCfbEndOfChain, 0);
    entry(streamName, 2, kCfbFreeSector, 0, static_cast<std::uint32_t>(streamSize));
    entry(u"", 0, kCfbFreeSector, 0, 0);
    entry(u"", 0, kCfbFreeSector, 0, 0);

    // The allocation table: the stream's chain, the directory's, the table's own sectors and
    // the extension's, the rest free.
    for (std::size_t i = 0; i < fatSectors * 128; ++i) {
        std::uint32_t v = kCfbFreeSector;
        if (i < streamSectors) v = i + 1 < streamSectors ? static_cast<std::uint32_t>(i + 1) : kCfbEndOfChain;
        else if (i == dirSector) v = kCfbEndOfChain;
        else if (i >= firstFat && i < firstFat + fatSectors) v = kCfbFatSector;
        else if (i >= firstDifat && i < firstDifat + difatSectors) v = kCfbDifatSector;
        XlsPut32(file, v);
    }
    for (std::size_t d = 0; d < difatSectors; ++d) {
        for (std::size_t i = 0; i < 127; ++i) {
            const std::size_t fatIndex = kCfbHeaderDifat + d * 127 + i;
            XlsPut32(file, fatIndex < fatSectors ? static_cast<std::uint32_t>(firstFat + fatIndex) : kCfbFreeSector);
        }
        XlsPut32(file, d + 1 < difatSectors ? static_cast<std::uint32_t>(firstDifat + d + 1) : kCfbEndOfChain);
    }
}

} // namespace

std::size_t CodePointCut(const std::u16string& text, std::size_t limit) {
    if (text.size() <= limit) return text.size();
    return limit > 0 && XlsHighSurrogate(text[limit - 1]) ? limit - 1 : limit;
}

int XlsWorkbook::AddSheet(const std::u16string& name) {
    m_sheets.push_back({name.substr(0, CodePointCut(name, kMaxSheetName)), {}, {}});
    return static_cast<int>(m_sheets.size()) - 1;
}

bool XlsWorkbook::Put(int row, int column, Cell cell) {
    if (row < 0 || row >= kMaxRows || column < 0 || column >= kMaxColumns) return false;
    if (m_sheets.empty()) AddSheet(u"Sheet1");
    cell.row = static_cast<std::uint16_t>(row);
    cell.column = static_cast<std::uint16_t>(column);
    m_sheets.back().cells.push_back(std::move(cell));
    return true;
}

bool XlsWorkbook::SetNumber(int row, int column, double value) { return Put(row, column, {0, 0, 0, value}); }

bool XlsWorkbook::SetText(int row, int column, const std::u16string& text) {
    if (row < 0 || row >= kMaxRows || column < 0 || column >= kMaxColumns) return false;
    if (m_sheets.empty()) AddSheet(u"Sheet1");
    std::vector<std::u16string>& texts = m_sheets.back().texts;
    texts.push_back(text.substr(0, CodePointCut(text, kMaxTextLength)));
    return Put(row, column, {0, 0, static_cast<std::uint32_t>(texts.size()), 0.0});
}

std::vector<std::uint8_t> XlsWorkbook::Build() const {
    static const Sheet kEmptySheet{u"Sheet1", {}, {}};
    std::vector<const Sheet*> sheets;
    for (const Sheet& sheet : m_sheets) sheets.push_back(&sheet);
    if (sheets.empty()) sheets.push_back(&kEmptySheet);

    // The whole file in one buffer, sized once: the header's sector, then the stream (at most
    // what its cells, texts and records take), then the compound file's tables.
    std::size_t estimate = 4096;
    for (const Sheet* sheet : sheets) {
        estimate += sheet->cells.size() * 18 + 160 + 2 * sheet->name.size();
        for (const std::u16string& text : sheet->texts) estimate += 2 * text.size() + 32 + 2 * text.size() / kXlsRecordLimit * 5;
    }
    estimate += kCfbSector + kCfbMiniCutoff;
    std::vector<std::uint8_t> file;
    file.reserve(estimate + estimate / 100 + 4 * kCfbSector);
    file.resize(kCfbSector);
    const std::size_t streamStart = file.size();
    std::vector<std::uint8_t>& stream = file;
    XlsGlobals(stream);
    std::vector<std::size_t> offsetAt;  // where each sheet's stream offset goes
    for (const Sheet* sheet : sheets) {
        std::vector<std::uint8_t> body;
        XlsPut32(body, 0);
        body.push_back(0);  // visible
        body.push_back(0);  // worksheet
        body.push_back(static_cast<std::uint8_t>(sheet->name.size()));
        body.push_back(1);
        XlsUtf16(body, sheet->name);
        offsetAt.push_back(stream.size() + 4);
        XlsRecord(stream, 0x0085, body);
    }
    // Texts too long for a cell record of their own, each once, in the order first written.
    std::vector<const std::u16string*> shared;
    std::unordered_map<std::u16string, std::uint32_t> sharedIndex;
    std::vector<std::vector<std::uint32_t>> sharedOf(sheets.size());
    std::uint32_t references = 0;
    for (std::size_t s = 0; s < sheets.size(); ++s) {
        const std::vector<std::u16string>& texts = sheets[s]->texts;
        sharedOf[s].assign(texts.size(), 0);
        for (std::size_t t = 0; t < texts.size(); ++t) {
            if (texts[t].size() <= kMaxLabelLength) continue;
            ++references;
            const auto [it, added] = sharedIndex.emplace(texts[t], static_cast<std::uint32_t>(shared.size()));
            if (added) shared.push_back(&texts[t]);
            sharedOf[s][t] = it->second;
        }
    }
    if (!shared.empty()) XlsSharedStrings(stream, streamStart, shared, references);
    XlsRecord(stream, 0x000A, {});

    std::vector<std::uint32_t> order;
    std::vector<std::uint8_t> chunk(65536);
    for (std::size_t s = 0; s < sheets.size(); ++s) {
        XlsSet32(stream, offsetAt[s], static_cast<std::uint32_t>(stream.size() - streamStart));
        const std::deque<Cell>& cells = sheets[s]->cells;
        // Row order, and the last write of a cell wins. Cells mostly come in row order already:
        // then they are taken as they are.
        const auto keyOf = [](const Cell& c) { return (std::uint32_t{c.row} << 16) | c.column; };
        const bool inOrder = std::is_sorted(cells.begin(), cells.end(), [&](const Cell& a, const Cell& b) { return keyOf(a) < keyOf(b); });
        order.clear();
        if (!inOrder) {
            order.resize(cells.size());
            for (std::size_t i = 0; i < cells.size(); ++i) order[i] = static_cast<std::uint32_t>(i);
            std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) { return keyOf(cells[a]) < keyOf(cells[b]); });
        }
        const auto cellAt = [&](std::size_t k) -> const Cell& { return inOrder ? cells[k] : cells[order[k]]; };
        std::uint32_t lastRow = 0, lastColumn = 0;
        for (const Cell& c : cells) {
            lastRow = std::max<std::uint32_t>(lastRow, c.row + 1u);
            lastColumn = std::max<std::uint32_t>(lastColumn, c.column + 1u);
        }
        XlsRecord(stream, 0x0809, XlsBof(0x0010));
        std::vector<std::uint8_t> dimensions;
        XlsPut32(dimensions, 0);
        XlsPut32(dimensions, lastRow);
        XlsPut16(dimensions, 0);
        XlsPut16(dimensions, lastColumn);
        XlsPut16(dimensions, 0);
        XlsRecord(stream, 0x0200, dimensions);
        const auto written = [&](std::size_t k) {  // not followed by a later write of the cell
            return k + 1 >= cells.size() || keyOf(cellAt(k + 1)) != keyOf(cellAt(k));
        };
        const auto textOf = [&](const Cell& c) { return c.text ? &sheets[s]->texts[c.text - 1] : nullptr; };
        // The cell records go through a small buffer appended to the stream when nearly full:
        // the stream's reserved room is written once, not zero-filled first.
        std::uint8_t* p = chunk.data();
        const auto flush = [&] {
            stream.insert(stream.end(), chunk.data(), p);
            p = chunk.data();
        };
        const auto put16 = [&p](std::uint32_t v) {
            *p++ = static_cast<std::uint8_t>(v & 0xFF);
            *p++ = static_cast<std::uint8_t>((v >> 8) & 0xFF);
        };
        for (std::size_t k = 0; k < cells.size(); ++k) {
            if (!written(k)) continue;
            const Cell& c = cellAt(k);
            const std::u16string* text = textOf(c);
            // The largest record is a 255-unit label: 13 + 510 bytes.
            if (static_cast<std::size_t>(p - chunk.data()) > chunk.size() - 1024) flush();
            if (text && text->size() > kMaxLabelLength) {
                put16(0x00FD);  // LABELSST
                put16(10);
                put16(c.row);
                put16(c.column);
                put16(kXlsCellXf);
                const std::uint32_t index = sharedOf[s][c.text - 1];
                put16(index & 0xFFFF);
                put16(index >> 16);
            } else if (text) {
                put16(0x0204);
                put16(static_cast<std::uint32_t>(9 + 2 * text->size()));
                put16(c.row);
                put16(c.column);
                put16(kXlsCellXf);
                put16(static_cast<std::uint32_t>(text->size()));
                *p++ = 1;
                for (char16_t ch : *text) put16(ch);
            } else {
                std::uint64_t bits = 0;
                std::memcpy(&bits, &c.number, sizeof bits);
                put16(0x0203);
                put16(14);
                put16(c.row);
                put16(c.column);
                put16(kXlsCellXf);
                for (int i = 0; i < 8; ++i) *p++ = static_cast<std::uint8_t>((bits >> (8 * i)) & 0xFF);
            }
        }
        flush();
        std::vector<std::uint8_t> window2;
        for (std::uint32_t v : {0x06B6u, 0u, 0u, 0x40u, 0u, 0u, 0u, 0u, 0u}) XlsPut16(window2, v);
        XlsRecord(stream, 0x023E, window2);
        XlsRecord(stream, 0x000A, {});
    }
    FinishCompoundFile(u"Workbook", file);
    return file;
}

bool XlsWorkbook::Save(const std::string& path) const {
    const std::vector<std::uint8_t> bytes = Build();
    return sys::ReplaceFileBytes(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::vector<std::uint8_t> BuildCompoundFile(const std::u16string& streamName, std::vector<std::uint8_t> data) {
    std::vector<std::uint8_t> file;
    file.reserve(kCfbSector + std::max(data.size(), kCfbMiniCutoff) + data.size() / 100 + 4 * kCfbSector);
    file.resize(kCfbSector);
    file.insert(file.end(), data.begin(), data.end());
    FinishCompoundFile(streamName, file);
    return file;
}

} // namespace kits
