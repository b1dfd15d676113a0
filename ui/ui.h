#pragma once
// User interaction, messages and language: the interaction routine `qn` and its prompts and
// popups, the language tables, the comma-line splitter and string helpers, the length and
// number texts, the file and path helpers, the caption and waits, the text list window.

#include "core/registers.h"
#include "ui/analyse.h"
#include "ui/filehelpers.h"
#include "ui/listwindow.h"
#include "ui/msgtable.h"
#include "ui/numtext.h"
#include "ui/prompts.h"
#include "ui/qn.h"
#include "ui/title.h"
