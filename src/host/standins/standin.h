// Settings of the stand-in host libraries, for users without the host and for
// the tests: the databank the lookups answer from, how the question box is
// answered, and the version text.
#pragma once

#include "host/host.h"

#ifdef __cplusplus
extern "C" {
#endif

// Empties the stand-in databank (it starts empty).
VELGRIN_HOST_FUNCTION void TavikStandinClearDatabank(void);
// Adds a component; an empty name makes one of which only the alias is known.
// Returns 0, or -1 when name has more than 8 or alias more than 16 characters.
VELGRIN_HOST_FUNCTION int TavikStandinAddComponent(const char* casNumber, const char* name,
                                                   const char* alias);
// 0: ask on the terminal; 1 to 4: answer every question with that button.
VELGRIN_HOST_FUNCTION void TavikStandinSetAnswer(int button);
// The text BrenvoGetVersionString gives; "9.0" until set.
VELGRIN_HOST_FUNCTION void BrenvoStandinSetVersion(const char* version);

#ifdef __cplusplus
}
#endif
