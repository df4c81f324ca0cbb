#pragma once

// The books the lists, the other reports and the batch benchmarks share in one program: the
// generated congregation at its last day (financial years from March), every member picked,
// and two batches copied from the ledger's first transactions: BatchToPrint, of PrintedBatch
// transactions, for the batch printout, and BatchToRun, of RunBatch tagged transactions
// numbered after them, for the batch run.
namespace OtherReportBooks {

inline constexpr int PrintedBatch = 5000;
inline constexpr int RunBatch = 1000;
inline const char* const BatchToPrint = "1";
inline const char* const BatchToRun = "2";

void Ensure();

} // namespace OtherReportBooks
