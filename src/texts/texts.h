#pragma once
// Captions and messages by text number, in the language of the run.
#include <QString>
#include <cstdint>

extern int16_t language_id;  // 0 undecided; 1 de, 2 en, 3 fr, 4 es, 6 nl, 7 cs, 8 it

bool is_valid_language_id(int id);

// The text of the current language; the empty text for a number without one.
QString get_text(int number);

// The chain of one language slot (the number is not changed).
QString lookup_text_lng1(int number);
QString lookup_text_lng2(int number);
QString lookup_text_lng3(int number);
QString lookup_text_lng4(int number);
QString lookup_text_lng6(int number);
QString lookup_text_lng7(int number);
QString lookup_text_lng8(int number);
QString lookup_text(int language, int number);

void load_language_id();
void no_op();
