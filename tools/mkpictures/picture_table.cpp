/*
 * Builds the list of pictures to generate, where each row pairs a resource's identity, size and
 * format with a function that draws it. Nothing is drawn while the list is built: a row's function
 * receives a size later and forwards to one of the drawing helpers. Rows for centre pages filter
 * the shared zone table by page and orientation, then add that page's fixed look, while the main
 * menu uses the two rectangle lists kept here. The drawing functions read these file-level
 * constants when they run, so they must not be called before static initialization has finished.
 */
#include "picture_table.h"

#include "picture_menu.h"
#include "shared_pictures.h"

#include "resources/center_zones.h"

#include <initializer_list>
#include <utility>

namespace {

// Main picture menu: five pages, Exit and the logo that opens the about box.
// Zone ids are the page numbers of the main dialog.
constexpr int kAboutZone = 7;

// Rectangles are x, y, width, height inside the 242 x 320 portrait picture. The logo zone, for
// example, covers x 110 to 236 and y 276 to 309, so it ends inside both edges. A moved tile has to
// stay within that size, and the tap zones must move with it because the picture is drawn exactly
// on them.
const std::vector<MenuZone> kMainPortrait = {
    {{19, 45, 65, 53}, 2, Icon::Box, "Inventory"},
    {{140, 49, 65, 53}, 5, Icon::Person, "Customer"},
    {{19, 133, 65, 53}, 4, Icon::Employee, "Employee"},
    {{138, 134, 65, 53}, 3, Icon::Bank, "Company"},
    {{22, 220, 65, 53}, 1, Icon::Truck, "Vendor"},
    {{181, 211, 54, 45}, 6, Icon::Exit, "Exit"},
    {{110, 276, 127, 34}, kAboutZone, Icon::Brand, "About"},
};
// The same ids, icons and captions as in portrait, placed for 320 x 240; a changed caption or id
// has to be changed in both lists. There is little slack here: Customer fills y 30 to 106 and
// Vendor starts at y 107 in overlapping columns, so making either one taller makes the tiles
// overlap.
const std::vector<MenuZone> kMainLandscape = {
    {{12, 31, 88, 77}, 2, Icon::Box, "Inventory"},
    {{116, 30, 88, 77}, 5, Icon::Person, "Customer"},
    {{221, 32, 88, 77}, 4, Icon::Employee, "Employee"},
    {{5, 110, 88, 77}, 3, Icon::Bank, "Company"},
    {{110, 107, 88, 77}, 1, Icon::Truck, "Vendor"},
    {{234, 118, 54, 45}, 6, Icon::Exit, "Exit"},
    {{171, 187, 127, 34}, kAboutZone, Icon::Brand, "About"},
};

// Centre pages: their zones come from the table of centre-page zones; a
// tile's id is the number its page dispatches on.
std::vector<MenuZone> pageZones(CenterPage page, bool portrait) {
  // Built anew for each call and returned by value; a page with no rows in the zone table gives an
  // empty list.
  std::vector<MenuZone> zones;
  for (const CenterZoneRow& row : kCenterZones) {
    // The table mixes the zones of all pages, so rows are picked by page and keep their table
    // order.
    if (row.page != page) continue;
    // Only the rectangle depends on the orientation; number, icon and caption come from the same
    // row either way, so the two pictures of a page cannot disagree on them.
    const ZoneRect& r = portrait ? row.portrait : row.landscape;
    // QRect takes width and height here, not a second corner. The zone stores the caption as a
    // plain pointer, so the text must outlive the returned list.
    zones.push_back({QRect(r.x, r.y, r.width, r.height), row.number, row.icon, row.caption});
  }
  return zones;
}

// Direction matters: the first zone is the task that comes before, the second the one that
// follows. Both should belong to the page whose look holds the pair, because drawPageMenu is
// handed the zones of one page only.
std::pair<int, int> flow(CenterZone from, CenterZone to) { return {ZoneNumber(from), ZoneNumber(to)}; }

// Turns zone names into the plain numbers MenuPage stores, so the tables below can name zones
// instead of repeating numbers that might drift from the zone table.
std::vector<int> listZones(std::initializer_list<CenterZone> zones) {
  std::vector<int> numbers;
  // The order of the names is kept and duplicates are not removed.
  for (CenterZone zone : zones) numbers.push_back(ZoneNumber(zone));
  return numbers;
}

// The page and its look are separate arguments and nothing checks that they belong together, so a
// table row has to name the same page in both. The orientation flag isn't derived from the size
// either: true goes with the 241 x 270 rows and false with the 324 x 190 rows, otherwise the tiles
// would use rectangles meant for the other shape.
QImage drawCenterPage(QSize size, CenterPage page, bool portrait, const MenuPage& look) {
  return drawPageMenu(size, pageZones(page, portrait), look);
}

// Title, emblem, task order and list panel of each page.
using Z = CenterZone;
// One arrow, from the checks to their register. The empty last member means that this page has no
// list zones to set on a panel.
const MenuPage kCompanyPage = {"Company", Icon::Bank, {flow(Z::CompanyChecks, Z::CompanyCheckRegister)}, {}};
// The three pairs form one chain, each starting where the previous one ends: estimates, invoices,
// received payments, deposits. A task inserted in the middle needs its neighbour's pair split in
// two.
const MenuPage kCustomerPage = {"Customer", Icon::Person,
                                {flow(Z::CustomerEstimates, Z::CustomerInvoices),
                                 flow(Z::CustomerInvoices, Z::CustomerReceivePayments),
                                 flow(Z::CustomerReceivePayments, Z::CustomerDeposits)},
                                listZones({Z::CustomerCustomers, Z::CustomerItems})};
// A single arrow leads from time tracking to the weekly timesheet; the two list zones take no part
// in an arrow.
const MenuPage kEmployeePage = {"Employee", Icon::Employee,
                                {flow(Z::EmployeeTimeTracking, Z::EmployeeWeeklyTimesheet)},
                                listZones({Z::EmployeeEmployees, Z::EmployeePayrollItems})};
// Incoming items lead to adjustments and those to outgoing items, so adjustments is the end of one
// pair and the start of the next. The other four zones named here form the list panel.
const MenuPage kInventoryPage = {
    "Inventory", Icon::Box,
    {flow(Z::InventoryIncomingItems, Z::InventoryAdjustments),
     flow(Z::InventoryAdjustments, Z::InventoryOutgoingItems)},
    listZones({Z::InventoryItems, Z::InventoryPurchaseOrders, Z::InventoryVendors, Z::InventoryReport})};
// Two paths meet at paying bills: purchase order, then items received with bills, then payment; or
// a bill entered directly, then payment. That is why VendorPayBills is the target of two pairs.
const MenuPage kVendorPage = {"Vendor", Icon::Truck,
                              {flow(Z::VendorPurchaseOrder, Z::VendorReceiveItemsWithBills),
                               flow(Z::VendorEnterBills, Z::VendorPayBills),
                               flow(Z::VendorReceiveItemsWithBills, Z::VendorPayBills)},
                              listZones({Z::VendorItems, Z::VendorVendors, Z::VendorPurchaseOrders})};

// Tool bar 180: Inventory, Customer, Employee, Company, Vendor, Home.
const std::vector<Icon> kToolbar180 = {Icon::Box, Icon::Person, Icon::Employee, Icon::Bank, Icon::Truck, Icon::Home};

}  // namespace

// Returns the one table, built on the first call and kept until the program ends, so callers may
// hold the reference and pointers to its rows. Ids are unique only within a resource type: 179 is
// both the portrait main menu as IMAGE and the stock check title as BITMAP, so a lookup needs type
// and id together. The Today icons belong to another module and are numbered for that module.
const std::vector<Picture>& pictureTable() {
  using F = PictureFormat;
  // The lambdas capture nothing, which is what lets them convert to the plain function pointer in
  // Picture; a local variable can't be used inside one. Strip rows take the height as the cell
  // size, so the declared width should be the icon count times the height: six icons at 20 pixels
  // give 120 x 20. Icon rows use only the width, as their images are square.
  static const std::vector<Picture> table = {
      // Default dialog backgrounds.
      {"bg_default_portrait.gif", "IMAGE", 180, {241, 270}, F::Gif, [](QSize s) { return drawBackground(s); }},
      {"bg_default_landscape.gif", "IMAGE", 218, {324, 190}, F::Gif, [](QSize s) { return drawBackground(s); }},
      // Main picture menu.
      {"bg_main_portrait.jpg", "IMAGE", 179, {242, 320}, F::Jpeg,
       [](QSize s) { return drawMainMenu(s, kMainPortrait, kAboutZone); }},
      {"bg_main_landscape.jpg", "IMAGE", 212, {320, 240}, F::Jpeg,
       [](QSize s) { return drawMainMenu(s, kMainLandscape, kAboutZone); }},
      // Centre pages.
      {"bg_company_portrait.gif", "IMAGE", 178, {241, 270}, F::Gif, [](QSize s) { return drawCenterPage(s, CenterPage::Company, true, kCompanyPage); }},
      {"bg_company_landscape.gif", "IMAGE", 214, {324, 190}, F::Gif, [](QSize s) { return drawCenterPage(s, CenterPage::Company, false, kCompanyPage); }},
      {"bg_customer_portrait.gif", "IMAGE", 175, {241, 270}, F::Gif, [](QSize s) { return drawCenterPage(s, CenterPage::Customer, true, kCustomerPage); }},
      {"bg_customer_landscape.gif", "IMAGE", 215, {324, 190}, F::Gif, [](QSize s) { return drawCenterPage(s, CenterPage::Customer, false, kCustomerPage); }},
      {"bg_employee_portrait.gif", "IMAGE", 177, {241, 270}, F::Gif, [](QSize s) { return drawCenterPage(s, CenterPage::Employee, true, kEmployeePage); }},
      {"bg_employee_landscape.gif", "IMAGE", 216, {324, 190}, F::Gif, [](QSize s) { return drawCenterPage(s, CenterPage::Employee, false, kEmployeePage); }},
      {"bg_inventory_portrait.gif", "IMAGE", 176, {241, 270}, F::Gif, [](QSize s) { return drawCenterPage(s, CenterPage::Inventory, true, kInventoryPage); }},
      {"bg_inventory_landscape.gif", "IMAGE", 217, {324, 190}, F::Gif, [](QSize s) { return drawCenterPage(s, CenterPage::Inventory, false, kInventoryPage); }},
      {"bg_vendor_portrait.gif", "IMAGE", 174, {241, 270}, F::Gif, [](QSize s) { return drawCenterPage(s, CenterPage::Vendor, true, kVendorPage); }},
      {"bg_vendor_landscape.gif", "IMAGE", 213, {324, 190}, F::Gif, [](QSize s) { return drawCenterPage(s, CenterPage::Vendor, false, kVendorPage); }},
      // Tool-bar images of tool bar 180.
      {"toolbar_180.bmp", "BITMAP", 186, {120, 20}, F::Bmp8, [](QSize s) { return drawToolbarStrip(kToolbar180, s.height()); }},
      // The about box's logo.
      {"logo_about.bmp", "BITMAP", 171, {140, 50}, F::Bmp24, [](QSize s) { return drawLogo(s); }},
      // Button icons: OK (check mark), Cancel (cross), find (magnifier).
      {"icon_ok.ico", "ICON", 2020, {32, 32}, F::Ico, [](QSize s) { return drawIconImage(Icon::Check, s.width()); }},
      {"icon_cancel.ico", "ICON", 133, {32, 32}, F::Ico, [](QSize s) { return drawIconImage(Icon::Cross, s.width()); }},
      {"icon_find.ico", "ICON", 2022, {32, 32}, F::Ico, [](QSize s) { return drawIconImage(Icon::Find, s.width()); }},
      // The program's icon (the progress dialog shows it), the server list's
      // heading icon and the estimate list's Invoice button.
      {"icon_program.ico", "ICON", 128, {32, 32}, F::Ico, [](QSize s) { return drawIconImage(Icon::Brand, s.width()); }},
      {"icon_server.ico", "ICON", 146, {32, 32}, F::Ico, [](QSize s) { return drawIconImage(Icon::Server, s.width()); }},
      {"icon_invoice.ico", "ICON", 149, {32, 32}, F::Ico, [](QSize s) { return drawIconImage(Icon::Invoice, s.width()); }},
      // Shared dialogs: tool-bar strips of the search (185), text edit (232)
      // and detail (264, 265) tool bars, their title pictures, the search's
      // OK icon, and the option tree's glyphs and group icons.
      {"toolbar_search.bmp", "BITMAP", 189, {40, 20}, F::Bmp8, [](QSize s) { return drawToolbarStrip({Icon::Check, Icon::Exit}, s.height()); }},
      {"toolbar_text_edit.bmp", "BITMAP", 223, {40, 20}, F::Bmp8, [](QSize s) { return drawToolbarStrip({Icon::Check, Icon::Exit}, s.height()); }},
      {"toolbar_detail_view.bmp", "BITMAP", 266, {20, 20}, F::Bmp8, [](QSize s) { return drawToolbarStrip({Icon::Exit}, s.height()); }},
      {"toolbar_detail_edit.bmp", "BITMAP", 267, {60, 20}, F::Bmp8, [](QSize s) { return drawToolbarStrip({Icon::Check, Icon::Bin, Icon::Exit}, s.height()); }},
      {"title_config.bmp", "BITMAP", 182, {32, 32}, F::Bmp8, [](QSize s) { return drawToolbarStrip({Icon::Home}, s.height()); }},
      {"title_detail.bmp", "BITMAP", 190, {24, 24}, F::Bmp8, [](QSize s) { return drawToolbarStrip({Icon::ListDoc}, s.height()); }},
      // Sales screens' tool-bar strips: invoice (263), the headers and the
      // Receive Payment and deposit screens (195, also 248), the invoice and
      // estimate lists (199, also 256), the customer check (215), the
      // received payment list (246) and the deposit list (250).
      {"toolbar_save_print_exit.bmp", "BITMAP", 263, {60, 20}, F::Bmp8, [](QSize s) { return drawToolbarStrip({Icon::Save, Icon::Print, Icon::Exit}, s.height()); }},
      {"toolbar_save_list_exit.bmp", "BITMAP", 195, {60, 20}, F::Bmp8, [](QSize s) { return drawToolbarStrip({Icon::Save, Icon::ListDoc, Icon::Exit}, s.height()); }},
      // The line-item screen's bill tool bar (save, list, receive, exit).
      {"toolbar_save_list_receive_exit.bmp", "BITMAP", 236, {80, 20}, F::Bmp8, [](QSize s) {
         // Four cells of 20 pixels fill the declared 80. The list icon sits in the second cell, as
         // in the three-button strip above, and the receive icon comes between it and Exit.
         return drawToolbarStrip({Icon::Save, Icon::ListDoc, Icon::ReceiveBill, Icon::Exit}, s.height());
       }},
      {"toolbar_document_list.bmp", "BITMAP", 199, {120, 20}, F::Bmp8, [](QSize s) {
         // Six cells, 6 x 20 = 120. Two tool bars show this strip, so reordering or removing an
         // icon changes the buttons of both the invoice and the estimate lists.
         return drawToolbarStrip({Icon::ArrowDown, Icon::ArrowUp, Icon::Print, Icon::Bin, Icon::ArrowForward, Icon::Exit}, s.height());
       }},
      {"toolbar_download_delete_exit.bmp", "BITMAP", 215, {60, 20}, F::Bmp8, [](QSize s) { return drawToolbarStrip({Icon::ArrowDown, Icon::Bin, Icon::Exit}, s.height()); }},
      {"toolbar_payment_list.bmp", "BITMAP", 246, {100, 20}, F::Bmp8, [](QSize s) {
         // Five cells make the width 100; adding an icon means raising the width in the row by 20
         // as well.
         return drawToolbarStrip({Icon::ArrowDown, Icon::ArrowUp, Icon::Bin, Icon::CurvedArrow, Icon::Exit}, s.height());
       }},
      {"toolbar_deposit_list.bmp", "BITMAP", 250, {80, 20}, F::Bmp8, [](QSize s) {
         // The received payment strip without its leading down arrow, so each remaining icon sits
         // one cell further left: the bin is in the second cell here and in the third there.
         return drawToolbarStrip({Icon::ArrowUp, Icon::Bin, Icon::CurvedArrow, Icon::Exit}, s.height());
       }},
      // The bill screens: their title picture (207), the bill list's tool bar
      // (237), Pay Bill's (239) and the Pay Bill List's (240).
      {"title_bill.bmp", "BITMAP", 207, {24, 24}, F::Bmp8, [](QSize s) { return drawToolbarStrip({Icon::Bill}, s.height()); }},
      {"toolbar_bill_list.bmp", "BITMAP", 237, {120, 20}, F::Bmp8, [](QSize s) {
         // Matches the invoice and estimate list strip cell for cell except the third, which shows
         // a card instead of the printer.
         return drawToolbarStrip({Icon::ArrowDown, Icon::ArrowUp, Icon::Card, Icon::Bin, Icon::ArrowForward, Icon::Exit}, s.height());
       }},
      {"toolbar_pay_bill.bmp", "BITMAP", 239, {80, 20}, F::Bmp8, [](QSize s) {
         // The bill icon takes the second cell, which puts the list icon third, unlike the
         // line-item strip where it is second.
         return drawToolbarStrip({Icon::Save, Icon::Bill, Icon::ListDoc, Icon::Exit}, s.height());
       }},
      {"toolbar_pay_bill_list.bmp", "BITMAP", 240, {80, 20}, F::Bmp8, [](QSize s) {
         // Four cells for 80 pixels: up arrow, bin, forward arrow and exit.
         return drawToolbarStrip({Icon::ArrowUp, Icon::Bin, Icon::ArrowForward, Icon::Exit}, s.height());
       }},
      // The time-tracking window: its tool bar (218: start, pause, stop,
      // save, list, close) and its clock picture (206).
      {"toolbar_time_tracking.bmp", "BITMAP", 218, {120, 20}, F::Bmp8, [](QSize s) {
         // Each icon's place follows the button order given above: play for start in the first
         // cell through to the exit icon for close in the sixth.
         return drawToolbarStrip({Icon::Play, Icon::Pause, Icon::Stop, Icon::Save, Icon::ListDoc, Icon::Exit}, s.height());
       }},
      // The time tracking list's tool bar (220: upload, delete, stop, exit).
      {"toolbar_time_tracking_list.bmp", "BITMAP", 220, {80, 20}, F::Bmp8, [](QSize s) {
         // The up arrow stands for upload, and Stop is in the third cell, as it is in the
         // time-tracking window's strip.
         return drawToolbarStrip({Icon::ArrowUp, Icon::Bin, Icon::Stop, Icon::Exit}, s.height());
       }},
      {"title_clock.bmp", "BITMAP", 206, {24, 24}, F::Bmp8, [](QSize s) { return drawToolbarStrip({Icon::Stopwatch}, s.height()); }},
      // The inventory screens: the stock check's tool bar (201: add, set zero,
      // report, exit), the count report's (203: upload, delete, exit), the
      // transfer list's (270: upload, delete, edit, exit) and the title (179).
      {"toolbar_stock_check.bmp", "BITMAP", 201, {80, 20}, F::Bmp8, [](QSize s) {
         // The check mark stands for add and the cross for set zero, so these two do not mean OK
         // and Cancel here.
         return drawToolbarStrip({Icon::Check, Icon::Cross, Icon::Report, Icon::Exit}, s.height());
       }},
      {"toolbar_upload_delete_exit.bmp", "BITMAP", 203, {60, 20}, F::Bmp8, [](QSize s) { return drawToolbarStrip({Icon::ArrowUp, Icon::Bin, Icon::Exit}, s.height()); }},
      {"toolbar_stock_transfer_list.bmp", "BITMAP", 270, {80, 20}, F::Bmp8, [](QSize s) {
         // Shows the same icons as the Pay Bill List strip but is a resource of its own, so either
         // can change alone; the forward arrow stands for edit here.
         return drawToolbarStrip({Icon::ArrowUp, Icon::Bin, Icon::ArrowForward, Icon::Exit}, s.height());
       }},
      {"title_stock_check.bmp", "BITMAP", 179, {24, 24}, F::Bmp8, [](QSize s) { return drawToolbarStrip({Icon::StockCheck}, s.height()); }},
      {"icon_search_ok.ico", "ICON", 2025, {32, 32}, F::Ico, [](QSize s) { return drawIconImage(Icon::Find, s.width()); }},
      {"option_glyphs.bmp", "BITMAP", 130, {78, 13}, F::Bmp24, [](QSize s) { return drawCheckGlyphs(s); }},
      {"option_groups.bmp", "BITMAP", 204, {208, 16}, F::Bmp24, [](QSize s) {
         // Thirteen cells of 16 pixels give the 208 of the row. Report appears twice, in the
         // fourth and sixth cells; dropping the second as a duplicate would shift every later icon
         // one cell to the left.
         return drawMagentaStrip({Icon::Invoice, Icon::Box, Icon::Tag, Icon::Report, Icon::ListDoc, Icon::Report,
                                  Icon::Find, Icon::Accounts, Icon::Cross, Icon::Stopwatch, Icon::BoxOut, Icon::BoxIn,
                                  Icon::PurchaseOrder},
                                 s.height());
       }},
      // The Today plug-in's own icons (its module's resources, not the program's):
      // the application icon and the shortcut icons of its five tabs.
      {"today_app.ico", "ICON", 101, {32, 32}, F::Ico, [](QSize s) { return drawIconImage(Icon::Brand, s.width()); }},
      {"today_stock_check.ico", "ICON", 103, {32, 32}, F::Ico, [](QSize s) { return drawIconImage(Icon::BoxAdjust, s.width()); }},
      {"today_inventory_check.ico", "ICON", 104, {32, 32}, F::Ico, [](QSize s) { return drawIconImage(Icon::StockCheck, s.width()); }},
      {"today_items.ico", "ICON", 105, {32, 32}, F::Ico, [](QSize s) { return drawIconImage(Icon::Tag, s.width()); }},
      {"today_inventory_report.ico", "ICON", 106, {32, 32}, F::Ico, [](QSize s) { return drawIconImage(Icon::Report, s.width()); }},
      {"today_incoming.ico", "ICON", 107, {32, 32}, F::Ico, [](QSize s) { return drawIconImage(Icon::BoxIn, s.width()); }},
      {"today_outgoing.ico", "ICON", 108, {32, 32}, F::Ico, [](QSize s) { return drawIconImage(Icon::BoxOut, s.width()); }},
      {"today_invoice.ico", "ICON", 109, {32, 32}, F::Ico, [](QSize s) { return drawIconImage(Icon::Invoice, s.width()); }},
      {"today_estimate.ico", "ICON", 110, {32, 32}, F::Ico, [](QSize s) { return drawIconImage(Icon::Estimate, s.width()); }},
      {"today_receive_payment.ico", "ICON", 111, {32, 32}, F::Ico, [](QSize s) { return drawIconImage(Icon::Payment, s.width()); }},
      {"today_deposit.ico", "ICON", 112, {32, 32}, F::Ico, [](QSize s) { return drawIconImage(Icon::Deposit, s.width()); }},
      {"today_customers.ico", "ICON", 113, {32, 32}, F::Ico, [](QSize s) { return drawIconImage(Icon::People, s.width()); }},
      {"today_check.ico", "ICON", 114, {32, 32}, F::Ico, [](QSize s) { return drawIconImage(Icon::Cheque, s.width()); }},
      {"today_card_charge.ico", "ICON", 115, {32, 32}, F::Ico, [](QSize s) { return drawIconImage(Icon::Card, s.width()); }},
      {"today_accounts.ico", "ICON", 116, {32, 32}, F::Ico, [](QSize s) { return drawIconImage(Icon::Accounts, s.width()); }},
      {"today_register.ico", "ICON", 117, {32, 32}, F::Ico, [](QSize s) { return drawIconImage(Icon::Register, s.width()); }},
      {"today_time_tracking.ico", "ICON", 118, {32, 32}, F::Ico, [](QSize s) { return drawIconImage(Icon::Stopwatch, s.width()); }},
      {"today_timesheet.ico", "ICON", 119, {32, 32}, F::Ico, [](QSize s) { return drawIconImage(Icon::Timesheet, s.width()); }},
      {"today_employees.ico", "ICON", 120, {32, 32}, F::Ico, [](QSize s) { return drawIconImage(Icon::Employee, s.width()); }},
      {"today_payroll.ico", "ICON", 121, {32, 32}, F::Ico, [](QSize s) { return drawIconImage(Icon::Payroll, s.width()); }},
      {"today_enter_bill.ico", "ICON", 122, {32, 32}, F::Ico, [](QSize s) { return drawIconImage(Icon::Bill, s.width()); }},
      {"today_purchase_order.ico", "ICON", 123, {32, 32}, F::Ico, [](QSize s) { return drawIconImage(Icon::PurchaseOrder, s.width()); }},
      {"today_receive_bill.ico", "ICON", 124, {32, 32}, F::Ico, [](QSize s) { return drawIconImage(Icon::ReceiveBill, s.width()); }},
      {"today_pay_bill.ico", "ICON", 125, {32, 32}, F::Ico, [](QSize s) { return drawIconImage(Icon::PayBill, s.width()); }},
      {"today_vendors.ico", "ICON", 126, {32, 32}, F::Ico, [](QSize s) { return drawIconImage(Icon::Truck, s.width()); }},
      {"today_po_list.ico", "ICON", 127, {32, 32}, F::Ico, [](QSize s) { return drawIconImage(Icon::ListDoc, s.width()); }},
  };
  // Hands out a reference to the static table, so no rows are copied.
  return table;
}
