#pragma once

#include "Common/model/Command.h"

#include <memory>

class CPlacedControl;

// Makes the command that sets one number of a control: a number field
// holds one and hands it the control and the value the user entered.
class ICommandCreator
{
public:
    virtual std::unique_ptr<ICommand> Create(const CPlacedControl& control, int value) const = 0;

protected:
    ~ICommandCreator() = default;
};

// The creator of one command class T, made from (control, value). Each
// source file that binds number fields keeps one constant per command.
template <class T>
class CommandCreator final : public ICommandCreator
{
public:
    std::unique_ptr<ICommand> Create(const CPlacedControl& control, int value) const override
    {
        return std::make_unique<T>(control, value);
    }
};
