#pragma once
// Statement texts for the import benchmarks: a long statement the reader
// must verify, and adversarial text for the anonymiser.
#include <cstddef>
#include <string>

namespace cofrelia::bench {

// A statement of about `bytes` bytes: header, dated purchase lines (some with
// installments, dollars, continuation days), and its printed total.
std::string resumenLargo(std::size_t bytes);

// About `bytes` bytes made to hurt pattern matching: legal pages in capitals,
// e-mail bait, long digit runs and digit groups, month words with long tails.
std::string textoAdversario(std::size_t bytes);

}  // namespace cofrelia::bench
