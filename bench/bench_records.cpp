// SPDX-License-Identifier: GPL-3.0-or-later
// The cost of reading a hostile record line: 10 MB with a million separators.

#include <benchmark/benchmark.h>

#include "model/CFieldSplitter.h"
#include "model/RecordText.h"

namespace {

constexpr int kSeparators = 1000000;
constexpr std::size_t kLineSize = 10 * 1000 * 1000;

// A 10 MB line: a million fields of about ten characters each, cut by commas.
CString CommaLine()
{
    CString line;
    line.reserve(kLineSize);
    const CString field(kLineSize / kSeparators - 1, 'x');
    for (int i = 0; i < kSeparators; ++i)
        line += field + ",";
    return line;
}

// The same size of text made of escape sequences that all unescape.
CString EscapedLine()
{
    CString line;
    line.reserve(kLineSize);
    while (line.size() < kLineSize)
        line += "a\\comma\\colon\\newline\\semicolon";
    return line;
}

void BM_SplitMillionCommas(benchmark::State& state)
{
    const CString line = CommaLine();
    for (auto _ : state) {
        CFieldSplitter fields(line, ",");
        benchmark::DoNotOptimize(fields.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(line.size()));
}
BENCHMARK(BM_SplitMillionCommas)->Unit(benchmark::kMillisecond);

void BM_UnescapeTenMegabytes(benchmark::State& state)
{
    const CString line = EscapedLine();
    for (auto _ : state) {
        CString text = UnescapeRecordText(line);
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(line.size()));
}
BENCHMARK(BM_UnescapeTenMegabytes)->Unit(benchmark::kMillisecond);

void BM_EscapeTenMegabytes(benchmark::State& state)
{
    const CString line = CommaLine();
    for (auto _ : state) {
        CString text = EscapeRecordText(line);
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(line.size()));
}
BENCHMARK(BM_EscapeTenMegabytes)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
