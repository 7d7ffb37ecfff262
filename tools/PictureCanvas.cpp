#include "tools/PictureCanvas.h"

CPictureCanvas::CPictureCanvas(wxImage image)
    : m_image(std::move(image)), m_context(wxGraphicsContext::Create(m_image))
{
    m_context->SetAntialiasMode(wxANTIALIAS_DEFAULT);
}

wxImage CPictureCanvas::Finish()
{
    m_context.reset();
    return m_image;
}

void CPictureCanvas::FillRoundedRect(const wxRect2DDouble& rect, double radius, const wxColour& top,
                                     const wxColour& bottom)
{
    wxGraphicsPath path = m_context->CreatePath();
    path.AddRoundedRectangle(rect.m_x, rect.m_y, rect.m_width, rect.m_height, radius);
    m_context->SetPen(wxNullGraphicsPen);
    m_context->SetBrush(m_context->CreateLinearGradientBrush(rect.m_x, rect.m_y, rect.m_x,
                                                             rect.m_y + rect.m_height, top, bottom));
    m_context->FillPath(path);
}

void CPictureCanvas::DrawCentredText(const wxString& text, double centreX, double top,
                                     const wxFont& font, const wxColour& colour)
{
    m_context->SetFont(font, colour);
    double width = 0, height = 0;
    m_context->GetTextExtent(text, &width, &height);
    m_context->DrawText(text, centreX - width / 2, top);
}
