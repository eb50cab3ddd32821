// SPDX-FileCopyrightText: 2026 Quorvane <larderbox@quorvane.org>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fuzztargets.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

// Runs every file of each corpus folder through its target once, without
// fuzzing: the corpus as a regression test, with any compiler.
// Usage: fuzz_replay listfile <folder> database <folder> cataloguecsv <folder>
int main(int argc, char **argv)
{
    // Runs before the arguments are counted, because it is handed pointers to argc and argv and so
    // could change both.
    initFuzzing(&argc, &argv);
    // argc includes the program name, so whole target and folder pairs make it odd: one pair gives
    // 3, two give 5, while 4 means a folder is missing.
    if (argc < 3 || argc % 2 == 0) {
        std::fprintf(stderr, "usage: %s (listfile|database|cataloguecsv) <folder> ...\n", argv[0]);
        return 2;
    }
    int runs = 0;
    for (int i = 1; i + 1 < argc; i += 2) {
        const QString target = QString::fromLocal8Bit(argv[i]);
        auto *run = target == QLatin1String("listfile")       ? fuzzListFile
                    : target == QLatin1String("database")     ? fuzzDatabase
                    : target == QLatin1String("cataloguecsv") ? fuzzCatalogueCsv
                                                              : nullptr;
        if (!run) {
            std::fprintf(stderr, "unknown target %s\n", argv[i]);
            return 2;
        }
        // Without the Subdirectories flag the iterator stays in the folder itself, so seeds in
        // nested folders are not run.
        QDirIterator files(QString::fromLocal8Bit(argv[i + 1]), QDir::Files);
        int found = 0;
        while (files.hasNext()) {
            QFile file(files.next());
            if (!file.open(QIODevice::ReadOnly)) {
                std::fprintf(stderr, "cannot read %s\n", qUtf8Printable(file.fileName()));
                return 1;
            }
            const QByteArray bytes = file.readAll();
            std::printf("%s: %s\n", argv[i], qUtf8Printable(QFileInfo(file).fileName()));
            // Nothing is taken back from the target, so a bad input shows only when the target
            // itself ends the process.
            run(reinterpret_cast<const uint8_t *>(bytes.constData()), size_t(bytes.size()));
            ++found;
        }
        // A missing folder also yields no files, so a mistyped path ends with status 1 instead of
        // passing as a replay of nothing.
        if (found == 0) {
            std::fprintf(stderr, "no seeds in %s\n", argv[i + 1]);
            return 1;
        }
        runs += found;
    }
    std::printf("%d seeds replayed\n", runs);
    return 0;
}
