// speedway-save: the player's enciphered files as JSON and back. See SaveTool.h.
#include <iostream>
#include <string_view>
#include <vector>

#include "content/tools/SaveTool.h"

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    return SaveTool::Run(args, std::cin, std::cout, std::cerr);
}
