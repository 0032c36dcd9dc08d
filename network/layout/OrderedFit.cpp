// SPDX-License-Identifier: GPL-3.0-or-later
#include "network/layout/OrderedFit.h"

#include <vector>

void FitInOrder(std::span<const double> width, std::span<const double> wanted, std::span<const double> weight,
                double gap, std::span<double> left)
{
    // Measured from where each box stands when all are packed from 0, the order asks only that
    // the shifts do not decrease: blocks of boxes that share one shift, each at its weighted mean.
    struct Block {
        double weight;
        double weighted;
        std::size_t begin;
        double Shift() const { return weighted / weight; }
    };
    std::vector<Block> blocks;
    double packed = 0.0;
    for (std::size_t i = 0; i < width.size(); ++i) {
        left[i] = packed;
        blocks.push_back({weight[i], weight[i] * (wanted[i] - packed), i});
        while (blocks.size() > 1 && blocks[blocks.size() - 2].Shift() >= blocks.back().Shift()) {
            const Block last = blocks.back();
            blocks.pop_back();
            blocks.back().weight += last.weight;
            blocks.back().weighted += last.weighted;
        }
        packed += width[i] + gap;
    }
    for (std::size_t b = 0; b < blocks.size(); ++b) {
        const std::size_t end = b + 1 < blocks.size() ? blocks[b + 1].begin : width.size();
        const double shift = blocks[b].Shift();
        for (std::size_t i = blocks[b].begin; i < end; ++i)
            left[i] += shift;
    }
}
