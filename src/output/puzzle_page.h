#pragma once

namespace kz {

int write_puzzle_page();

}  // namespace kz
