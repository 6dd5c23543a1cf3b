#pragma once
// The text tables behind get_text: data-file parsing and the chunk chain of
// one language slot. Kept apart from texts.h so tests can check the shipped
// data files and build chains from fixtures.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

inline constexpr int kFirstTextNumber = 33;
inline constexpr int kLastTextNumber = 9044;

// Every language slot splits its numbers into these nine ranges.
struct TextChunkRange {
    int first;
    int last;
};
inline constexpr std::array<TextChunkRange, 9> kTextChunkRanges{{
    {33, 1129},
    {1130, 2194},
    {2195, 3218},
    {3219, 4239},
    {4240, 5340},
    {5341, 6376},
    {6377, 7488},
    {7489, 8765},
    {8766, 9044},
}};

// The language slots (there is no 5), and those with a data file of their own:
// French, Czech and Italian show the German table.
inline constexpr std::array<int, 7> kLanguageSlots{1, 2, 3, 4, 6, 7, 8};
inline constexpr std::array<int, 4> kTranslatedSlots{1, 2, 4, 6};

struct TextEntry {
    int number = 0;
    QString text; // line breaks already turned into CR LF
    int line = 0; // line in its data file, for messages
};

struct ParsedTextFile {
    QList<TextEntry> entries; // in file order; duplicates and bad lines left out
    QStringList errors;       // one readable message per rejected line
};

// Reads "number<TAB>text" lines (UTF-8, LF or CR LF). Empty lines and lines
// starting with '#' are skipped. In a text, "\n" stands for a line break
// (CR LF) and "\\" for a backslash; any other escape, a missing tab, a
// second tab, a number that is not plain digits or lies outside 33..9044,
// invalid UTF-8 and a number seen before are errors. The first entry of a
// duplicated number is kept.
ParsedTextFile parse_text_file(const QByteArray &data, const QString &name);

// Resource path of a slot's data file.
QString text_file_path(int language);

// One language slot: nine range chunks, each mapping (number - first) straight
// to an index into the slot's pool, where every distinct text is stored once.
class TextChain
{
public:
    TextChain();
    // A number given twice keeps its later entry.
    explicit TextChain(const QList<TextEntry> &entries);

    // The text of the number, or the empty text.
    QString lookup(int number) const;
    // Which chunk (0..8) answers the number; -1 when none holds a text for it.
    int answering_chunk(int number) const;

private:
    struct Chunk {
        int first;
        int last;
        std::vector<int32_t> slot; // pool index, -1 for no text
    };
    std::array<Chunk, 9> chunks_;
    std::vector<QString> pool_;
};

// The slot's chain, built from its compiled-in data file on first use.
const TextChain &text_chain(int language);
