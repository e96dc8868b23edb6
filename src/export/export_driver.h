#pragma once

namespace velgrin {

struct Library;
class Store;

// Writes the output file of mode 0 or 1 from the store. 0, or -1 when the
// file cannot be opened or cannot be written completely.
int write_export_file(Library& lib, const char* path, int mode);

// Mode 1 names every component by its output ID in upper case: the driver
// sets them so once, before the writers of mode 1 start, so that no writer
// changes the store.
void upper_case_output_ids(Store& store);

// Runs the writers of mode 0 or 1 as write_export_file does, so that they
// log exactly what a conversion logs, and writes their text nowhere.
void check_export(Library& lib, int mode);

}  // namespace velgrin
