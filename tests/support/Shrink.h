// SPDX-FileCopyrightText: 2026 The Tessamo developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once
// Shrinking a random run that diverged from the reference model, for the tests that
// drive the main window with random input: the steps up to the divergence are
// replayed on a fresh window, then every step the divergence does not need is
// dropped, in ever smaller chunks, within a time budget. Works on any action type;
// the test hands in how to replay a sequence and how to describe a step.

#include <QElapsedTimer>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace refmodel {

struct Divergence {
    qsizetype step = -1;
    QStringList what;
};

// What kind of difference a divergence starts with ("field anchor", "status text"):
// shrinking keeps to divergences of the same kind.
inline QString category(const QStringList &what)
{
    return what.isEmpty() ? QString() : what.first().section(QLatin1Char(':'), 0, 0);
}

template <typename Action>
struct Report {
    Divergence first;                   // as the run met it
    std::optional<Divergence> replayed; // as the replay on a fresh window met it, if it did
    std::vector<Action> prefix;         // the shortest prefix that still diverges
    std::vector<Action> reduced;        // the prefix with every action removed that the divergence does not need
    bool reproduced = false;
};

// Shrinks `actions`, which diverged as `first` says. `replay(sequence)` runs a
// sequence on a fresh window and returns its first divergence, if any. The replay
// reproduces the divergence when it diverges at all, or with `sameKind` when it
// diverges with the same kind of difference; the reduction keeps to the kind the
// replay met.
template <typename Action, typename Replay>
Report<Action> shrink(const std::vector<Action> &actions, const Divergence &first, Replay replay, qint64 budgetMs,
                      bool sameKind)
{
    Report<Action> report;
    report.first = first;
    std::vector<Action> prefix(actions.begin(), actions.begin() + first.step + 1);
    const std::optional<Divergence> again = replay(prefix);
    report.replayed = again;
    if (!again || (sameKind && category(again->what) != category(first.what)))
        return report;
    report.reproduced = true;
    prefix.resize(size_t(again->step + 1));
    report.prefix = prefix;

    const QString kind = category(again->what);
    std::vector<Action> current = prefix;
    QElapsedTimer budget;
    budget.start();
    for (size_t chunk = std::max<size_t>(current.size() / 2, 1); budget.elapsed() < budgetMs; chunk /= 2) {
        for (size_t start = 0; start < current.size() && budget.elapsed() < budgetMs;) {
            std::vector<Action> candidate(current.begin(), current.begin() + qsizetype(start));
            candidate.insert(candidate.end(), current.begin() + qsizetype(std::min(start + chunk, current.size())), current.end());
            const std::optional<Divergence> d = candidate.empty() ? std::nullopt : replay(candidate);
            if (d && category(d->what) == kind) {
                candidate.resize(size_t(d->step + 1));
                current = candidate;
            } else {
                start += chunk;
            }
        }
        if (chunk == 1)
            break;
    }
    report.reduced = current;
    return report;
}

// The report of a recorded sequence that diverged: kept as it is, not shrunk.
template <typename Action>
Report<Action> unshrunk(const std::vector<Action> &actions, const Divergence &d)
{
    Report<Action> r;
    r.first = d;
    r.replayed = d;
    r.reproduced = true;
    r.prefix.assign(actions.begin(), actions.begin() + d.step + 1);
    r.reduced = r.prefix;
    return r;
}

// Prints the report to stderr; `origin` says where the run came from ("with
// TESSAMO_MODEL_SEED=7"), `describe(action)` puts a step in words.
template <typename Action, typename Describe>
void print(const Report<Action> &r, const QString &origin, Describe describe)
{
    auto out = [](const QString &line) { std::fprintf(stderr, "%s\n", qPrintable(line)); };
    auto list = [&](const QStringList &what) {
        for (const QString &w : what)
            out(QStringLiteral("  ") + w);
    };
    out(QStringLiteral("DIVERGENCE %1 at step %2:").arg(origin).arg(r.first.step));
    list(r.first.what);
    if (!r.reproduced) {
        if (!r.replayed) {
            out(QStringLiteral("  (a replay of the same steps on a fresh window did not diverge)"));
        } else {
            out(QStringLiteral("  (a replay of the same steps on a fresh window did not diverge the same way)"));
            out(QStringLiteral("The replay diverged at step %1:").arg(r.replayed->step));
            list(r.replayed->what);
        }
        return;
    }
    if (r.replayed->step != r.first.step || r.replayed->what != r.first.what) {
        out(QStringLiteral("Replayed on a fresh window with every check at every step, it shows at step %1:").arg(r.replayed->step));
        list(r.replayed->what);
    }
    out(QStringLiteral("Shortest prefix that still diverges (%1 steps):").arg(r.prefix.size()));
    if (r.prefix.size() <= 400)
        for (size_t i = 0; i < r.prefix.size(); ++i)
            out(QStringLiteral("  %1: %2").arg(i).arg(describe(r.prefix[i])));
    else
        out(QStringLiteral("  (too long to list; the reduced sequence follows)"));
    out(QStringLiteral("The same with every step removed that the divergence does not need (%1 steps):").arg(r.reduced.size()));
    for (size_t i = 0; i < r.reduced.size(); ++i)
        out(QStringLiteral("  %1: %2").arg(i).arg(describe(r.reduced[i])));
}

} // namespace refmodel
