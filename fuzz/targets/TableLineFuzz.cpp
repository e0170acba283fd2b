// One record line of a configuration table, read by every table's record as the loader
// reads it. A line either gives a record or says what is wrong with it; numbers that read
// back must read the same again from their own text.

#include <string>

#include "AllTables.h"
#include "FuzzSupport.h"
#include "config/CfgLine.h"

namespace {

using vz::CfgLine;

void CheckNumbers(CfgLine& line) {
  for (size_t i = 0; i < line.ColumnCount(); ++i) {
    int32_t n = 0;
    if (CfgLine::ParseInt(line.Column(i), n)) {
      int32_t again = 1;
      if (!CfgLine::ParseInt(std::to_string(n), again) || again != n)
        vz::fuzz::Broken("an integer does not read back from its own text: " + std::to_string(n));
    }
    float f = 0;
    std::string why;
    if (!CfgLine::ParseFloat(line.Column(i), f, &why) && why.empty())
      vz::fuzz::Broken("a number was refused without a reason");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vz::fuzz::Quiet();
  std::string_view text = vz::fuzz::Text(data, size);
  vz::fuzz::ForEachTable([&]<class T>() {
    CfgLine line(text);
    T record(line);
    if (line.Ok()) {
      (void)record.GetUniqueKey();
    } else if (line.Error().empty()) {
      vz::fuzz::Broken("a line was refused without a reason");
    }
  });
  CfgLine line(text);
  CheckNumbers(line);
  return 0;
}
