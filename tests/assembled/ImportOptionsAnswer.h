// The answer a user gives "Import Options" in the BMP import tests of the assembled program:
// a new palette made from the picture's colours (its radio chosen, then Enter). The driver
// keeps the answer queued for every dialog of the import: the progress window, which the
// import shows and closes itself, is left alone.
#pragma once

#include "app/DialogDriver.h"
#include "res/BmpImportIds.h"
#include "support/SystemInput.h"

#include <windows.h>

class ImportOptionsAnswer
{
public:
    // Queues the answer on dialogs; asked (may be null) counts the options dialogs answered.
    static void Queue(DialogDriver& dialogs, int* asked = nullptr)
    {
        dialogs.Then(ImportOptionsAnswer(dialogs, asked));
    }
    void operator()(HWND dialog)
    {
        // The same window is answered once: the key takes a moment to arrive.
        if (::GetDlgItem(dialog, IDC_BMP_IMPORT_NEW_PALETTE) != nullptr && dialog != m_answered) {
            m_answered = dialog;
            if (m_asked != nullptr)
                ++*m_asked;
            ::SendDlgItemMessageA(dialog, IDC_BMP_IMPORT_NEW_PALETTE, BM_CLICK, 0, 0);
            ::SetFocus(::GetDlgItem(dialog, IDC_BMP_IMPORT_NEW_PALETTE));
            system_input::PressKey(VK_RETURN);
        }
        m_dialogs->Then(*this);
    }

private:
    ImportOptionsAnswer(DialogDriver& dialogs, int* asked) : m_dialogs(&dialogs), m_asked(asked) {}

    DialogDriver* m_dialogs;
    int* m_asked;
    HWND m_answered = nullptr;
};
