// SPDX-License-Identifier: Apache-2.0
#pragma once

#include <algorithm>
#include <cstddef>
#include <streambuf>
#include <string>

namespace stagecalc::testing {

// A text handed out `step` bytes at a time, as a pipe may hand it out: every
// state of a reader meets the end of a chunk.
class TrickleBuffer : public std::streambuf {
 public:
  TrickleBuffer(std::string text, std::size_t step) : text_(std::move(text)), step_(step) {}

 protected:
  std::streamsize xsgetn(char* to, std::streamsize count) override {
    const std::size_t n = std::min({std::size_t(count), step_, text_.size() - at_});
    text_.copy(to, n, at_);
    at_ += n;
    return std::streamsize(n);
  }
  int_type underflow() override {
    return at_ < text_.size() ? traits_type::to_int_type(text_[at_]) : traits_type::eof();
  }

 private:
  std::string text_;
  std::size_t step_, at_ = 0;
};

}  // namespace stagecalc::testing
