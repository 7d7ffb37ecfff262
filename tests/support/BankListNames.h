#pragma once

#include <string>
#include <vector>

#include <wx/dataview.h>
#include <wx/window.h>
#include <wx/xrc/xmlres.h>

// The names the bank window's list shows, row by row.
inline std::vector<std::string> BankListNames(wxWindow& bankWindow)
{
    auto* list = XRCCTRL(bankWindow, "Dump_Contents", wxDataViewListCtrl);
    std::vector<std::string> names;
    for (int i = 0; list && i < list->GetItemCount(); ++i)
        names.push_back(list->GetTextValue(static_cast<unsigned>(i), 1).utf8_string());
    return names;
}
