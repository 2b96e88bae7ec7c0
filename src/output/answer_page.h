#pragma once

namespace kz {

int write_answer_page();

}  // namespace kz
