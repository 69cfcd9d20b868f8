#pragma once
// How a text file of the game folder is opened.
namespace pimu {

enum class FileMode { Read, Write };

}  // namespace pimu
