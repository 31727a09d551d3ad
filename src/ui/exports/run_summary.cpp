#include "ui/exports/run_summary.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>

#include <charconv>

#include "core/patterns/pattern_file.h"
#include "ui/common/file_failure_text.h"
#include "ui/common/save_file_name.h"

namespace {

// The context of this file's texts, as the translation tools see it.
class RunSummaryTexts {
    Q_DECLARE_TR_FUNCTIONS(RunSummary)
};

// The shortest text that reads back to the same double; JSON numbers cannot hold infinities
// and NaN, which diverged runs have, so every real number is a string.
QJsonValue Exact(double value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QString::fromLatin1(buffer, static_cast<qsizetype>(result.ptr - buffer));
}

QJsonArray ExactList(const std::vector<double>& values) {
    QJsonArray list;
    for (const double value : values) list.append(Exact(value));
    return list;
}

// Five rows of five pixels "0" or "1", top row first, as in the pattern file.
QJsonArray PixelRows(const patterns::Pixels& pixels) {
    QJsonArray rows;
    for (std::size_t top = 0; top < patterns::kPixels; top += 5) {
        QString row;
        for (std::size_t k = top; k < top + 5; ++k) row += pixels[k] != 0.0 ? QLatin1Char('1') : QLatin1Char('0');
        rows.append(row);
    }
    return rows;
}

QJsonArray PatternList(const patterns::PatternSet& set) {
    QJsonArray list;
    for (const patterns::Pattern& pattern : set.Patterns()) {
        list.append(QJsonObject{{QStringLiteral("target"), Exact(pattern.target)},
                                {QStringLiteral("pixels"), PixelRows(pattern.pixels)}});
    }
    return list;
}

QJsonObject AnalysisObject(const analysis::RateFigures& figures) {
    return QJsonObject{
        {QStringLiteral("patterns"), static_cast<qint64>(figures.patterns)},
        {QStringLiteral("rank"), static_cast<qint64>(figures.rank)},
        {QStringLiteral("criticalRate"), Exact(figures.criticalRate)},
        // A set without a lit pixel has none.
        {QStringLiteral("fastestRate"), figures.rank > 0 ? Exact(figures.fastestRate) : QJsonValue()},
        {QStringLiteral("contractionAtFastestRate"),
         figures.rank > 0 ? Exact(figures.fastestContraction) : QJsonValue()},
        {QStringLiteral("contractionAtRate"), Exact(figures.contraction)},
        {QStringLiteral("perPatternBound"), Exact(figures.perPatternBound)},
        {QStringLiteral("batchBound"), Exact(figures.batchBound)},
        {QStringLiteral("limitTss"), Exact(figures.limitTss)},
        {QStringLiteral("limitWeights"), ExactList(figures.limitWeights)},
        {QStringLiteral("exactFit"), figures.exactFit},
    };
}

}  // namespace

QString RunEndText(RunEnd end) {
    switch (end) {
    case RunEnd::Limit:
        return QStringLiteral("limit");
    case RunEnd::ZeroTss:
        return QStringLiteral("zero TSS");
    case RunEnd::Diverged:
        return QStringLiteral("diverged");
    case RunEnd::Stopped:
        return QStringLiteral("stopped");
    case RunEnd::Interrupted:
        return QStringLiteral("interrupted");
    }
    return {};
}

QByteArray RunSummaryJson(const RunSummary& summary) {
    QJsonObject root{
        {QStringLiteral("program"), QStringLiteral("deltapad")},
        {QStringLiteral("version"), QStringLiteral(DELTAPAD_VERSION)},
        {QStringLiteral("patternFile"), QString::fromStdString(patterns::FormatPatternFile(summary.patterns))},
        {QStringLiteral("patterns"), PatternList(summary.patterns)},
        {QStringLiteral("rate"), Exact(summary.rate)},
        {QStringLiteral("epochCount"), static_cast<qint64>(summary.epochCount)},
        {QStringLiteral("epochsRun"), static_cast<qint64>(summary.epochsRun)},
        {QStringLiteral("end"), RunEndText(summary.end)},
        {QStringLiteral("finalTss"), summary.finalTss ? Exact(*summary.finalTss) : QJsonValue()},
        {QStringLiteral("weights"), ExactList(summary.weights)},
        {QStringLiteral("analysis"), summary.analysis ? QJsonValue(AnalysisObject(*summary.analysis)) : QJsonValue()},
    };
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

std::optional<QString> WriteRunSummary(const RunSummary& summary, const QString& path) {
    const std::optional<QString> reason = SaveBytes(path, RunSummaryJson(summary));
    if (!reason) return std::nullopt;
    return RunSummaryTexts::tr("The run summary was not saved to \"%1\": %2").arg(path, *reason);
}

bool SaveRunSummary(const RunSummary& summary, const QString& path, QWidget* parent) {
    const std::optional<QString> error = WriteRunSummary(summary, path);
    if (error) QMessageBox::warning(parent, RunSummaryTexts::tr("Save run summary"), *error);
    return !error;
}

bool SaveRunSummaryAs(const RunSummary& summary, QWidget* parent) {
    const QString path = GetSaveFileName(parent, RunSummaryTexts::tr("Save run summary"),
                                         RunSummaryTexts::tr("run", "suggested file name") + QStringLiteral(".json"),
                                         RunSummaryTexts::tr("JSON files (*.json);;All files (*)"));
    return !path.isEmpty() && SaveRunSummary(summary, path, parent);
}
