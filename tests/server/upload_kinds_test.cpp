// The rows of the document uploads name fields that their tables' layouts
// have: a wrong property id would send, take or mark nothing in silence.
#include "server_test_support.h"

#include "server/sync_kind.h"
#include "server/upload_kinds.h"

namespace {

// Each row is checked against the live table layouts that the fixture's app_ provides, so no
// request is sent here.
class UploadKindsTest : public ServerLinkTest {};

TEST_F(UploadKindsTest, EveryRowNamesFieldsOfItsOwnLayout) {
  for (const DocumentUpload& upload : DocumentUploads()) {
    SCOPED_TRACE(upload.kind);
    // Compared by address: if two rows shared a kind, the lookup would return the same row for
    // both and fail for one of them.
    EXPECT_EQ(FindDocumentUpload(upload.kind), &upload);
    CRecord& layout = *upload.table(*app_).GetLayout();
    EXPECT_EQ(layout.m_keyField.m_wPropId, upload.localIdProp);
    for (WORD prop : {upload.statusProp, upload.errorProp, upload.hasErrorProp})
      EXPECT_NE(layout.FindField(prop), nullptr) << prop;
    // Unlike the status and error fields above, these two may be left out of a row by giving
    // kNoField.
    for (WORD prop : {upload.txnIdProp, upload.shownIdProp})
      EXPECT_TRUE(prop == kNoField || layout.FindField(prop) != nullptr) << prop;
    for (WORD prop : upload.replyFields) {
      const CField* field = layout.FindField(prop);
      ASSERT_NE(field, nullptr) << prop;
      EXPECT_FALSE(field->m_strServerName.IsEmpty()) << prop;
    }
    EXPECT_NE(upload.command, 0);

    const UploadReference& reference = upload.reference;
    // Kind 0 marks a row that refers to no other document, so the checks below don't apply to it.
    if (reference.kind == 0) continue;
    const DocumentUpload* named = FindDocumentUpload(reference.kind);
    ASSERT_NE(named, nullptr);
    EXPECT_NE(named->kind, upload.kind);
    EXPECT_NE(layout.FindField(reference.localIdProp), nullptr);
    EXPECT_NE(layout.FindField(reference.txnIdProp), nullptr);
    // The referring document takes this id from the other kind's record, so that kind needs a
    // field for it.
    EXPECT_NE(named->table(*app_).GetLayout()->FindField(named->txnIdProp), nullptr);
    if (reference.toProp != kNoField) {
      EXPECT_NE(layout.FindField(reference.toProp), nullptr);
      EXPECT_NE(named->table(*app_).GetLayout()->FindField(reference.fromProp), nullptr);
    }
  }
  // The single and the all-invoices kinds share one row, while a kind without a row gives null.
  EXPECT_EQ(FindDocumentUpload(SYNC_UPLOAD_INVOICE), FindDocumentUpload(SYNC_UPLOAD_ALL_INVOICES));
  EXPECT_EQ(FindDocumentUpload(SYNC_ITEMS), nullptr);
}

}  // namespace
