#pragma once
// Captions and messages by text number, in the language of the run.
#include <QString>
#include <cstdint>
#include <functional>

extern int16_t language_id; // 0 undecided; 1 de, 2 en, 3 fr, 4 es, 6 nl, 7 cs, 8 it

bool is_valid_language_id(int id);

// The text of the current language; the empty text for a number without one.
// Decides the language first while it is undecided; an id that is still not
// a language slot after that shows "Wrong LngId !?!" and ends the program.
QString get_text(int number);
// language_id, decided first while it is undecided, as get_text does.
int run_language();

// The chain of one language slot (the number is not changed).
QString lookup_text_lng1(int number);
QString lookup_text_lng2(int number);
QString lookup_text_lng3(int number);
QString lookup_text_lng4(int number);
QString lookup_text_lng6(int number);
QString lookup_text_lng7(int number);
QString lookup_text_lng8(int number);
// The same by slot id; the empty text for an id that is not a slot.
QString lookup_text(int language, int number);

// What decides the language when a text is asked for before it is decided:
// load_language_id() of services/language.h, installed by the start sequence.
void set_language_loader(void (*load)());
void no_op();

// What ends the program after "Wrong LngId !?!" (by default an immediate exit
// without the main window's closing steps). Tests put their own in; an empty
// function restores the default. When the hook returns, get_text returns the
// empty text.
void set_wrong_language_end(std::function<void()> end);
