/*
 * Implements the record-independent part of a database page: finding its database window and
 * fitting the page to its template.
 */
#include "editor/dataeditors/DatabasePage.h"

#include "editor/dataeditors/DatabaseWindow.h"

DatabasePage::DatabasePage(WORD wTemplateId, WindowBase* lpOwner, WindowGroup* lpGroup)
    : DialogBase(wTemplateId, lpOwner, 2, lpGroup)
{
}

DatabaseWindow* DatabasePage::Database() const
{
    return dynamic_cast<DatabaseWindow*>(m_lpSheet);
}

void DatabasePage::FitToTemplate()
{
    if (DatabaseWindow* lpWindow = Database()) lpWindow->FitPage(m_hWnd, m_wResourceId);
}
