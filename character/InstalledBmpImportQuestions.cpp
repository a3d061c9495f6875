// The installed BMP import questions.
#include "character/InstalledBmpImportQuestions.h"

namespace {
// Not owned: nothing here deletes it, so the installer must keep the object alive while it is
// installed.
IBmpImportQuestions* g_questions = nullptr;
}

IBmpImportQuestions* SetBmpImportQuestions(IBmpImportQuestions* questions)
{
    IBmpImportQuestions* previous = g_questions;
    g_questions = questions;
    return previous;
}

IBmpImportQuestions* GetBmpImportQuestions() { return g_questions; }
