/*
 * Provides the large shared fixture and its revision document. The installation comes through
 * InstallationOf, so its files are written once. The document is generated once into a
 * function-local static string on first call.
 */
#include "bench/LargeInstallation.h"

namespace lingua::bench {

const GeneratedInstallation& LargeInstallation()
{
    return InstallationOf({kLargeFiles, kLargeStringsPerFile});
}

const std::string& LargeRevisionDocument()
{
    static const std::string text = [] {
        std::string out = "<?xml version=\"1.0\" ?>\n<MODIFY>\n";
        for (int k = 0; k < kRevisionEntries; ++k) {
            // Entry k names the English text of string 10·k (0 to 9,990), a text that every file
            // holds.
            const int i = k * (kLargeStringsPerFile / kRevisionEntries);
            // Every tenth entry (k = 9, 19, …) gets a text no file holds, so 900 of the 1,000
            // entries can match.
            const std::string english = k % 10 == 9 ? "Not in any file " + std::to_string(k)
                                                    : "Open the file number " + std::to_string(i) + " of the list";
            out += "    <IDS_" + std::to_string(k) + ">\n        <EN>" + english + "</EN>\n        <DE>Neu " +
                   std::to_string(k) + "</DE>\n        <JPN>新しい " + std::to_string(k) + "</JPN>\n    </IDS_" +
                   std::to_string(k) + ">\n";
        }
        return out + "</MODIFY>\n";
    }();
    return text;
}

} // namespace lingua::bench
