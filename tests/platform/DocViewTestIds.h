// Resource and command ids of the document/view and dialog tests.
#pragma once

#define IDR_TEST_SAMPLE 3001
#define ID_TEST_DOC_COMMAND 3010
#define ID_TEST_VIEW_COMMAND 3011
#define IDD_TEST_VALUES 3100
#define IDD_TEST_FORM 3101
#define IDC_TEST_NUMBER 3110
#define IDC_TEST_TEXT 3111
#define IDC_TEST_CHECK 3112
#define IDC_TEST_RADIO1 3113
#define IDC_TEST_RADIO2 3114
#define IDC_TEST_COMBO 3115
#define IDC_TEST_REAL 3116
