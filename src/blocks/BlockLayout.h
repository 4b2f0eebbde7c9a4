#pragma once
// The block layout format: one character per cell in reading order, each character putting a
// kind, a plate, a lock or a gimmick into its cell; and the tutorial colour codes.
#include <string>
#include <string_view>
#include <vector>

namespace blocks {

class BlockBoard;

// The code points of a UTF-8 layout; false (and `error` set) for bytes that are not UTF-8.
bool DecodeLayout(std::string_view utf8, std::vector<char32_t>& out, std::string* error = nullptr);

// Applies one layout character to the cell (x, y), which is a coloured Normal block.
void ApplyLayoutChar(BlockBoard& board, int x, int y, char32_t c);

// Applies a tutorial colour code to the cell; false for a code that asks for a random colour.
bool ApplyTutorialColor(BlockBoard& board, int cell, int code);

}  // namespace blocks
