#pragma once
// The load captions of the block-section pages (frmBlo2, frm81510_2) in the
// order the load assigns them, numbered downward without a gap, each with its
// German text; and the further texts the pages ask for. The same data gives
// the pages their captions and the German text file its entries.
#include "editors/automation/pages/two_sensor_captions.h" // PageCaption

#include <QList>

// second: frm81510_2 (texts 2648 down to 1847), else frmBlo2 (6104 down to 5395).
QList<PageCaption> block_section_captions(bool second);

// The texts the pages ask for beyond their load captions: position entries,
// layout captions, messages. number and German text only.
QList<PageCaption> block_section_extra_texts(bool second);
