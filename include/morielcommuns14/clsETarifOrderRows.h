// The rows of an e-tariff order, in the order they were added. The collection holds the row objects
// themselves: a row added by a client, and a row handed out by Item, is the stored row.
#pragma once
#include <morielcommuns14/export.h>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include <morielcommuns14/clsEtarifOrderRowItem.h>
#include <morielcommuns14/eTarifTools.h>
#include <morielcommuns14/object.h>

namespace MorielCommuns14 {

class clsETarifOrder;

class MC14_EXPORT clsETarifOrderRows final : public Dispatch<clsETarifOrderRows> {
 public:
  using RowRef = std::shared_ptr<clsEtarifOrderRowItem>;

  clsETarifOrderRows() = default;
  clsETarifOrderRows(const clsETarifOrderRows&) = delete;
  clsETarifOrderRows& operator=(const clsETarifOrderRows&) = delete;
  ~clsETarifOrderRows() override;

  // The row at position i, counted from 1; error 9 outside 1 to Count.
  RowRef Item(int16_t i) const;
  // Error 6 once the collection holds more than 32,767 rows.
  int16_t Count() const;
  // Appends the row (no check, the same row may come twice) and returns its position, the new Count.
  int16_t Add(const RowRef& oRow);
  // Appends a new empty row and returns its position.
  int16_t AddNew();

  // The request records of the rows joined in position order; rows without maker identifier or element
  // code add nothing.
  String psParamRequery() const;
  // Adds one row per CR LF line of sDatas, after the rows already held, each reading its line. The first
  // failing line stops the reading with its error; its row and the rows before it stay.
  void psParamRequery(std::u16string_view sDatas);

  static const Members& members();

 private:
  friend class clsETarifOrder;
  void appendRequest(String& out, char16_t decimal) const;

  eTarifTools tools_;  // the collection's own separators and routines; released after the rows
  std::vector<RowRef> rows_;
};

}  // namespace MorielCommuns14
