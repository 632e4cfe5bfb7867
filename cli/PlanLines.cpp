#include "cli/PlanLines.h"

#include <QFile>
#include <algorithm>
#include <optional>
#include <vector>

#include "core/ScreenshotName.h"
#include "platform/FileOps.h"
#include "platform/ShownText.h"

namespace cli {

namespace {

bool printableAscii(QByteArrayView bytes) {
    return std::all_of(bytes.begin(), bytes.end(),
                       [](char b) { return platform::shownAsItIs(char16_t(uchar(b))); });
}

// Text that is printable ASCII as its bytes: shownText leaves such text as
// it is, and every encoding the systems use writes it byte for byte.
std::optional<QByteArray> asPrintableAscii(const QString& text) {
    QByteArray bytes = text.toLatin1();
    if (bytes.size() != text.size() || !printableAscii(bytes) || QLatin1String(bytes) != text) {
        return std::nullopt;
    }
    return bytes;
}

// A copy's line written straight as bytes, without its texts made: most
// paths are printable ASCII, and a dry run prints one line for every file.
// Where a piece is not, the line is made as text, as people are shown it.
class CopyLines {
public:
    explicit CopyLines(const core::GatheringPlan& plan) : plan_(plan) {
        for (const QString& dir : plan.dirs) {
            folders_.push_back(asPrintableAscii(platform::endingInSeparator(dir)));
        }
        for (const QString& map : plan.mapNames) {
            maps_.push_back(asPrintableAscii(map));
        }
        out_ = asPrintableAscii(plan.out);
    }

    void print(const core::PlannedCopy& copy, Printer& printer) {
        const std::optional<QByteArray>& folder = folders_[size_t(copy.dir)];
        const std::optional<QByteArray>& map = maps_[size_t(copy.map)];
        if (!out_ || !folder || !map || copy.file.size() < 4 || !printableAscii(copy.file)) {
            printer.print(plan_.shown(copy) + QStringLiteral(" -> ") + plan_.shownName(copy) +
                          u'\n');
            return;
        }
        char digits[core::kNumberFieldRoom];
        const int count = core::numberField(copy.number, digits);
        line_.resize(0);
        line_ += *folder;
        line_ += copy.file;
        line_ += " -> ";
        line_ += *out_;
        line_ += *map;
        line_.append(digits, count);
        line_ += QByteArrayView(copy.file).last(4);  // the extension
        line_ += '\n';
        printer.printBytes(line_);
    }

private:
    const core::GatheringPlan& plan_;
    std::vector<std::optional<QByteArray>> folders_;  // each folder and a separator
    std::vector<std::optional<QByteArray>> maps_;
    std::optional<QByteArray> out_;
    QByteArray line_;
};

}  // namespace

void printPlan(const core::GatheringPlan& plan, Printer& printer) {
    CopyLines lines(plan);
    qsizetype next = 0;
    for (qsizetype i = 0; i <= plan.copies.size(); ++i) {
        for (; next < plan.leftOut.size() && plan.leftOut.at(next).position == i; ++next) {
            printer.print(plan.shown(plan.leftOut.at(next)) + u'\n');
        }
        if (i < plan.copies.size()) {
            lines.print(plan.copies.at(i), printer);
        }
    }
}

}  // namespace cli
