// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>
#include <cstdint>

// The fuzz targets' bodies. Each aborts when a property fails, so libFuzzer
// and the corpus replay both report it as a crash.

// Loads the input as a list file: a refused file leaves the list as it was,
// an accepted one saves and reloads to the same list, and the page of the
// loaded list is well-formed with every name escaped.
int fuzzListFile(const uint8_t *data, size_t size);

// Opens the input as the database file: nothing crashes, and a file found
// unusable is never changed, even when writes are then tried through the
// manager.
int fuzzDatabase(const uint8_t *data, size_t size);

// Imports the input as a catalogue file into an empty database: a refused
// file leaves it empty, an accepted one holds every row the file has, and
// its export imports as the same catalogue, both into an empty database and
// (changing nothing) into the one it came from.
int fuzzCatalogueCsv(const uint8_t *data, size_t size);

// Makes the application object the Qt SQL driver needs; call once first.
void initFuzzing(int *argc, char ***argv);
