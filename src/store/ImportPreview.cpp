/*
 * Works out an import before it happens: it reads the plan, counts the room left in the cellar,
 * and walks the plan's rows in file order. Rows that fit are counted with their bottles and value,
 * while later rows are refused because the cellar is full. All refusals are then put in line
 * order.
 */
#include "ImportPreview.h"

#include "ZozazeStore.h"
#include "base/ErrorService.h"
#include "base/FileIo.h"
#include "base/Usefull.h"
#include "reference/ReferenceDatabase.h"

#include <algorithm>

ImportPreview PreviewImport(ZozazeCsv& csv, const ZozazeStore& store, const ReferenceDatabase& ref,
                            YearByte currentYear, const std::string& path, const CsvColumnMap* mapping) {
    ImportPreview preview;
    preview.plan = csv.ReadImport(path, mapping);
    if (preview.plan.failed && !preview.plan.missing) csv.reportFailure(preview.plan);

    int withStock = 0;
    for (int s = 1; s <= store.count(); ++s)
        if (store.slot(s).quantity() > 0) ++withStock;
    // Only records with stock take room. For example, with a capacity of 100 and 98 stocked
    // records, 2 rows fit however many empty slots there are.
    const int room = std::max(0, ZozazeCapacity - withStock);

    preview.refused = preview.plan.refusedLines;
    for (const ZozazeCsv::ImportRow& row : preview.plan.rows) {
        if (preview.wines >= room) {
            preview.refused.push_back({row.line, "the cellar is full"});
            continue;
        }
        ++preview.wines;
        preview.bottles += row.quantity;
        // The record as AddWine makes it: its reference year is this year's.
        ZozazeRecord r;
        CopyWineEntryToRecord(row.wine, r);
        r.setReferenceYear(currentYear);
        // A guide of zero or less falls back to the row's price. For example, 3 bottles with no
        // guide at a price of 20 add 60.
        const auto guide = static_cast<float>(ref.EstimateValue(r.refWine(), r.refVintage()));
        preview.value += static_cast<double>(row.quantity) * static_cast<double>(guide > 0.0f ? guide : row.price);
    }
    // The sort is stable, so refusals that share a line keep the order they were added in.
    std::stable_sort(preview.refused.begin(), preview.refused.end(),
                     [](const ZozazeCsv::RefusedLine& a, const ZozazeCsv::RefusedLine& b) { return a.line < b.line; });
    return preview;
}

std::string ImportSummaryText(const ImportPreview& preview) {
    if (preview.wines == 0) return "Nothing in " + FileNameOf(preview.plan.path) + " can be added to the cellar";
    return std::to_string(preview.wines) + (preview.wines == 1 ? " wine" : " wines") + " would be added (" +
           std::to_string(preview.bottles) + " bottles valued at $" + MoneyText(static_cast<float>(preview.value)) +
           ")";
}
