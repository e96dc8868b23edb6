// The host's libraries that the converter calls: tavik.dll (the pure-component
// databank and the modal question box), QuillonDll.dll (localised message
// texts) and Brenvo.dll (the host's version). The declarations are written
// from what the converter passes and relies on; velgrin.dll imports them by
// name from those DLLs, elsewhere the stand-ins of this folder provide them.
#pragma once

// Declared without dllimport, so that the same code calls the host's DLLs
// through their import libraries and, in velgrin.exe and the tests, the
// stand-ins linked in.
#if defined(_WIN32) && defined(VELGRIN_HOST_STANDIN_BUILD)
#  define VELGRIN_HOST_FUNCTION __declspec(dllexport)
#else
#  define VELGRIN_HOST_FUNCTION
#endif

#ifdef __cplusplus
extern "C" {
#endif

// Looks a CAS number up in the databank named databank ("MAINDB"). name has
// room for 8 characters and alias for 16, both passed empty. Result 1: both
// are filled; 2: only alias is meaningful; anything else: not found.
VELGRIN_HOST_FUNCTION int TavikLookupCas(const char* databank, char* name, char* alias,
                                         const char* casNumber);

// Shows a modal question box with four buttons and returns the number of the
// button pressed, 1 to 4. A backslash in a button text marks its key letter.
VELGRIN_HOST_FUNCTION int TavikAskUser(const char* title, const char* question,
                                       const char* button1, const char* button2,
                                       const char* button3, const char* button4,
                                       int defaultButton, int style, int timeout);

// The localised text of a message number; never null.
VELGRIN_HOST_FUNCTION const char* GetQuillonStringEx(int number);

// The host's version text; never null.
VELGRIN_HOST_FUNCTION const char* BrenvoGetVersionString(void);

#ifdef __cplusplus
}
#endif
