#pragma once

// The owner of expandable panes, told when one opens or closes.
class IExpandCallback
{
public:
    virtual void OnExpand() = 0;
    virtual void OnCollapse() = 0;

protected:
    ~IExpandCallback() = default;
};
